#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/core/Math.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Curve.h"

namespace quarnel {
class Random;
class Sequence;
class Transform;
namespace ui {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace quarnel

// The number a hit shows: damage moved by r, an integer in [-a, a) with a = trunc(0.2 * damage), never
// below 1.
int DamageShown(float damage, quarnel::Random& random);

// One floating damage number: pops in, drifts and fades in 0.95 s of game time, then hides itself and is
// free in its pool again. The animation is one kept sequence, restarted at every showing. The moving group
// starts each showing at its authored place and drifts 20 units down and up to 20 sideways from there.
class GUIDamageValue final : public quarnel::Behaviour {
 public:
  static constexpr float kAnimationSeconds = 0.95f;

  quarnel::ui::Label* textContainer = nullptr;
  quarnel::ui::CanvasGroup* rectMove = nullptr;
  quarnel::ui::RectTransform* currentRt = nullptr;
  quarnel::Curve curve = quarnel::Curve::Linear();
  // Lifetime of the follow record that keeps the number over its character, in seconds.
  float time = 1.3f;
  quarnel::Transform* followT = nullptr;

  // Shows DamageShown of the damage (hit points), drawn from the global random stream.
  void SetDamageText(float damage);
  // A copy made while the original is on screen starts from the original's authored place.
  void AdoptRestOf(const GUIDamageValue& original) { _rest = original._rest; }
  // Builds the show animation ahead of the first showing, paused until then.
  void Prepare();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildSequence();
  quarnel::ui::RectTransform* MoveRect() const;

  std::shared_ptr<quarnel::Sequence> _sequence;
  quarnel::Vector2 _rest{};
  quarnel::Vector2 _drift{};
};

// Shows a number over every character hit, from the pool of its kind, and has it follow the character
// for the number's lifetime. When the HUD starts it makes each pool's ready copies (counts from the HUD
// canvas), which join their pool one by one as it runs out, before any copy is made during a fight.
class DamageTextSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                               public quarnel::ecs::IInitializeSystem,
                               public quarnel::ecs::ITearDownSystem {
 public:
  explicit DamageTextSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override;
  void TearDown() override;

 protected:
  bool Filter(GameEntity* entity) override { return entity->isEnabled() && entity->hasSetDamage(); }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _cameras;
  std::vector<GUIDamageValue*> _readyNumbers, _readyCrits;
};

// Adds `count` copies of the pool's first number to `ready`, each with its animation built, and makes room
// in the pool for all of them.
void MakeReadyDamageValues(std::vector<GUIDamageValue*>& pool, int count,
                           std::vector<GUIDamageValue*>& ready);

// The first free number of the pool; when every one is on screen, a ready copy or else a new copy of its
// first made under that number's parent, kept in the pool from then on.
GUIDamageValue& FreeDamageValue(std::vector<GUIDamageValue*>& pool, std::vector<GUIDamageValue*>& ready);

// Keeps HUD rectangles over scene objects: the object's viewport point on the play camera, as an anchored
// position measured from the HUD canvas's centre.
class UiFollowTransformSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit UiFollowTransformSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _follows;
  quarnel::ecs::Group<GameEntity>& _cameras;
  std::vector<GameEntity*> _buffer;
};

// The anchored position, from the canvas centre, of a viewport point on a canvas of the given size.
quarnel::Vector2 ViewportToCanvasCentred(quarnel::Vector3 viewport, quarnel::Vector2 canvasSize);
