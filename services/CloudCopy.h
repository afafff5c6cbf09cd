#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/CloudProgress.h"

struct SaveCatalogue;

// The bytes of the saved game "QUARNELCLOUDSAVE": UTF-8 XML of a CloudProgress.
namespace CloudCopy {

std::vector<std::uint8_t> Encode(const CloudProgress& cloud);

// The copy, checked as the local save is checked (the same repairs and bounds, against the same catalogue)
// plus a level of at least 1 and finite bonuses. None when the bytes are empty, not well-formed XML (no
// DTD or entity is expanded), not a CloudProgress, or unusable; `why` then says what was wrong.
std::optional<CloudProgress> Decode(const std::vector<std::uint8_t>& bytes, const SaveCatalogue& catalogue,
                                    std::string& why);

}  // namespace CloudCopy
