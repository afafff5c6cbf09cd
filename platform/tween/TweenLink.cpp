#include "platform/tween/TweenLink.h"

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenManager.h"

namespace quarnel {

namespace {
// Per-engine: added with the engine's first tween, kills them all with the engine.
struct TweenHook {
  TweenHook() {
    Engine::current().AddHook(FramePhase::Tweens, 0, "tweens", [] {
      TweenManager::global().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
  }
  ~TweenHook() { TweenManager::global().KillAll(); }
};
}  // namespace

void EnsureTweenHook() {
  if (Engine* engine = Engine::currentOrNull()) engine->extension<TweenHook>();
}

Tween& LinkTo(Tween& tween, const SceneObject& object) {
  // Ids are never reused, so the id alone tells, and two words fit the function's own storage.
  World& world = Engine::current().world();
  return tween.SetLink([&world, id = object.id()] { return world.FindLive(id) != nullptr; });
}

}  // namespace quarnel
