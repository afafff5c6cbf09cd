#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/CloudProgress.h"

struct SaveCatalogue;

// The bytes of the saved game "QUARNELCLOUDSAVE": UTF-8 XML of a CloudProgress.
namespace CloudCopy {

// The bytes Decode reads back.
std::vector<std::uint8_t> Encode(const CloudProgress& cloud);

// The copy, checked as the local save is checked (the same repairs and bounds, against the same catalogue)
// plus finite bonuses; a number the local save would refuse (SaveRepair::Refused) makes the copy unusable,
// a level beyond the last is set to the last. None when the bytes are empty, not well-formed XML (no DTD or
// entity is expanded), not valid UTF-8, not a CloudProgress, or unusable; `why` then says what was wrong.
std::optional<CloudProgress> Decode(const std::vector<std::uint8_t>& bytes, const SaveCatalogue& catalogue,
                                    std::string& why);

}  // namespace CloudCopy
