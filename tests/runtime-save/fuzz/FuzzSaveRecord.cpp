// Stored progress texts: every record kind reads the text; what reads is written, read again and must
// give the same text, and the repairs must leave it usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "runtime/save/SaveJson.h"
#include "runtime/save/SaveRepair.h"

namespace {
template <class R>
void Check(std::string_view text) {
  R record;
  try {
    record = SaveJson::FromText<R>(text);
  } catch (const quarnel::Error&) {
    return;
  }
  const std::string written = SaveJson::ToText(record);
  if (SaveJson::ToText(SaveJson::FromText<R>(written)) != written) std::abort();
  if constexpr (std::is_same_v<R, SaveController::Progress> ||
                std::is_same_v<R, SaveController::ShopProgress>) {
    SaveRepair::Repair(record, SaveCatalogue{[](int id) { return id % 2 == 0; }, 3});
  } else if constexpr (std::is_same_v<R, SaveController::LevelProgress> ||
                       std::is_same_v<R, SaveController::ChestProgress> ||
                       std::is_same_v<R, SaveController::DailyProgress>) {
    SaveRepair::Repair(record);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quarnel::Log::SetStderrSink(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check<SaveController::Progress>(text);
  Check<SaveController::LevelProgress>(text);
  Check<SaveController::ShopProgress>(text);
  Check<SaveController::ChestProgress>(text);
  Check<SaveController::DailyProgress>(text);
  Check<SaveController::PlayerSettings>(text);
  return 0;
}
