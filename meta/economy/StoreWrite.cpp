#include "meta/economy/StoreWrite.h"

#include <cstdint>
#include <limits>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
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
  // Onto the disk too: these writes keep a payment and its grant safe if the process dies next.
  quarnel::Engine::current().preferences().Flush();
}
