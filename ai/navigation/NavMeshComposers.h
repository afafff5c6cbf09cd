#pragma once

#include "runtime/core/EntityComposer.h"

namespace quarnel::navigation {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace quarnel::navigation

// The object's navigation agent, as NavMeshAgent of the bound entity; warped onto the mesh when the object
// first starts.
class NavMeshAgentComposer final : public EntityComposer {
 public:
  quarnel::navigation::NavMeshAgent* navMesh = nullptr;
  void InitComposer(GameEntity* entity) override;

 protected:
  void Start() override;
};

// The object's navigation obstacle, as NavMeshObstacle of the bound entity.
class NavMeshObsComposer final : public EntityComposer {
 public:
  quarnel::navigation::NavMeshObstacle* navObs = nullptr;
  void InitComposer(GameEntity* entity) override;
};
