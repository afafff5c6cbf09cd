// Stored progress texts: every record kind reads the text; what reads is written, read again and must
// give the same text, and the repairs must leave it usable (a second repair mends nothing).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "runtime/save/SaveJson.h"
#include "runtime/save/SaveRepair.h"
#include "tests/runtime-save/fuzz/ParsedInputs.h"

namespace {
// True when the text reads as an `R`.
template <class R>
bool Check(std::string_view text) {
  R record;
  try {
    record = SaveJson::FromText<R>(text);
  } catch (const quarnel::Error&) {
    return false;
  }
  const std::string written = SaveJson::ToText(record);
  if (SaveJson::ToText(SaveJson::FromText<R>(written)) != written) std::abort();
  // A repaired record is usable: repairing it again finds nothing to mend.
  const auto repair = [](R& r) {
    if constexpr (std::is_same_v<R, SaveController::Progress> ||
                  std::is_same_v<R, SaveController::ShopProgress>) {
      return SaveRepair::Repair(r, SaveCatalogue{[](int id) { return id % 2 == 0; }, 3});
    } else if constexpr (std::is_same_v<R, SaveController::LevelProgress> ||
                         std::is_same_v<R, SaveController::ChestProgress> ||
                         std::is_same_v<R, SaveController::DailyProgress>) {
      return SaveRepair::Repair(r);
    } else {
      return 0;
    }
  };
  repair(record);
  if (repair(record) != 0) std::abort();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quarnel::Log::SetStderrSink(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Every kind reads the text, whichever of them accepts it.
  const bool parsed[] = {
      Check<SaveController::Progress>(text),      Check<SaveController::LevelProgress>(text),
      Check<SaveController::ShopProgress>(text),  Check<SaveController::ChestProgress>(text),
      Check<SaveController::DailyProgress>(text), Check<SaveController::PlayerSettings>(text)};
  if (std::find(std::begin(parsed), std::end(parsed), true) != std::end(parsed)) ++fuzz::parsedInputs();
  return 0;
}
