// Downloaded cloud copies: what reads is written, read again and must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/save/XMLSerialization.h"
#include "services/CloudProgress.h"
#include "tests/runtime-save/fuzz/ParsedInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<CloudProgress> cloud;
  try {
    cloud = XMLSerialization::Deserialize<CloudProgress>(text);
  } catch (const quarnel::Error&) {
    return 0;
  }
  // A read may also end without an error and without a value; such an input is not counted as
  // parsed.
  if (!cloud) return 0;
  ++fuzz::parsedInputs();
  const std::string written = XMLSerialization::Serialize(*cloud);
  // Outside the try on purpose: a text this code wrote itself must read back, so an exception here
  // ends the process. The comparison is with the first written text, not the input, whose layout
  // may differ.
  const auto again = XMLSerialization::Deserialize<CloudProgress>(written);
  if (!again || XMLSerialization::Serialize(*again) != written) std::abort();
  return 0;
}
