#include "meta/economy/StoreWrite.h"

#include <cstdint>
#include <limits>

#include "platform/core/Time.h"
#include "runtime/save/SaveController.h"

namespace {
bool pending = false;
std::int64_t lastTouch = std::numeric_limits<std::int64_t>::min() / 2;
}  // namespace

void StoreWrite::Request() {
  pending = true;
}
bool StoreWrite::requested() {
  return pending;
}
void StoreWrite::Touch() {
  lastTouch = quarnel::Time::frameCount();
}
void StoreWrite::Flush() {
  if (!pending || quarnel::Time::frameCount() < lastTouch + 2) return;
  pending = false;
  SaveController::Save();
}
