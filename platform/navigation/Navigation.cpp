#include "platform/navigation/Navigation.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace quarnel::navigation {

// Behaviour updates and routines come before the tween phase; the agents follow what they decided.
constexpr int kBeforeTweens = -1000;

Navigation::Navigation() {
  RegisterNavigationTypes();
  obstacles_.reserve(64);
  hook_ =
      Engine::current().AddHook(FramePhase::Tweens, kBeforeTweens, "navigation update", [this] { Update(); });
}

Navigation& Navigation::current() {
  return Of(Engine::current());
}

Navigation& Navigation::Of(Engine& engine) {
  return engine.extension<Navigation>();
}

void Navigation::Update() {
  for (NavMeshObstacle* o : obstacles_) o->Sync();
  world_.Update(Time::deltaTime());
}

}  // namespace quarnel::navigation
