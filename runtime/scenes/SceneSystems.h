#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "runtime/core/SystemTree.h"

struct Services;

// Advances every Global routine one step per frame; an ended routine's entity gets DestroyEntity.
class EnumeratorListSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit EnumeratorListSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GlobalEntity>& group_;
  std::vector<GlobalEntity*> buffer_;
};

// A LoadedScene request (Loading) starts the scene-change routine on a new Global entity.
class LoadSceneSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  // Scenes are changed on the services' engine.
  LoadSceneSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& global_;
  Services& _services;
};

// Moves requested features into the play loop's "Custom Feature" container, uninitialized.
class AddCustomFeatureSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  AddCustomFeatureSystem(Contexts& contexts, SystemTree& container);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  SystemTree& container_;
};

// When its tree ends: unlinks every bound object, drops the features still waiting to join the play loop
// (their systems would hold the context's entities past the reset), then empties the Game and Input
// contexts.
class TearDownSystem final : public quarnel::ecs::ITearDownSystem {
 public:
  explicit TearDownSystem(Contexts& contexts);
  void TearDown() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& views_;
  quarnel::ecs::Group<GameEntity>& featureRequests_;
  std::vector<GameEntity*> buffer_;
};
