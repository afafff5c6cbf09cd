#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

// Ages every entity with Time by the scaled frame time (seconds).
class TimeSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit TimeSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
};

// An entity whose age reached its LifeTime gets DestroyEntity.
class LifeTimeSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit LifeTimeSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
  std::vector<GameEntity*> buffer_;
};

// Entities whose tween sequence ended get DestroyEntity; held sequences are killed when the tree ends.
class TweenSystem final : public quarnel::ecs::IExecuteSystem, public quarnel::ecs::ITearDownSystem {
 public:
  explicit TweenSystem(Contexts& contexts);
  void Execute() override;
  void TearDown() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
  std::vector<GameEntity*> buffer_;
};

// The unique TimeDelta sets the engine's time scale (1 normal, 0 paused; negative counts as 0).
class TimeDeltaSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit TimeDeltaSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A caught animation event lives for one pass.
class AnimationCatchClean final : public quarnel::ecs::ICleanupSystem {
 public:
  explicit AnimationCatchClean(Contexts& contexts);
  void Cleanup() override;

 private:
  quarnel::ecs::Group<GameEntity>& group_;
  std::vector<GameEntity*> buffer_;
};
