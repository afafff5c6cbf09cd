#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

// The facing wish follows the locked target, or the movement when there is none; a target that is gone,
// disabled or dead is dropped.
class CharacterWatchSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit CharacterWatchSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// The root rotation of the last animation step turns the facing wish (in place).
class RotationAnimSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit RotationAnimSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// The body moves by the root-motion speed times its moveSpeed, per second of game time, and is pulled
// back to height 0 in the same step.
class MoveCharacterSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit MoveCharacterSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// The body turns towards the facing wish by at most speedRotation degrees per second.
class WatchCharacterSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit WatchCharacterSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// The locomotion blend "x"/"y" eases towards the movement wish in the body's own frame.
class AnimationCharacterSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit AnimationCharacterSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// Calls the callback a model registered for a caught animation event.
class AnimationCustomSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AnimationCustomSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Turns `from` towards `to` by at most maxDegrees.
quarnel::Quaternion RotateTowards(quarnel::Quaternion from, quarnel::Quaternion to, float maxDegrees);
