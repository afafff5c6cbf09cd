#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

// "Navigation": the agent plans paths only; the walking order is its destination and mirrors it back.
class NavigationFeature final : public SystemTree {
 public:
  explicit NavigationFeature(Contexts& contexts);
};

// The agent never moves or turns its object.
class NavMeshAgentSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit NavMeshAgentSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A walking order that moved by more than 0.1 (squared) re-targets the agent.
class NavMeshDestination final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit NavMeshDestination(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The order names the point the agent really heads for (in place).
class NavMeshAiInspToDest final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit NavMeshAiInspToDest(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// A member of "Fixed Update": the agent simulates along with the body.
class SyncAgentCharSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit SyncAgentCharSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};
