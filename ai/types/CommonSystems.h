#pragma once

#include <span>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;
namespace quarnel::physics {
class Physics;
}

// The common enemy: closes in to its fight distance on a bearing of its own and fires shooting runs.

// Every frame, for each aggressive common enemy: within its fight distance, in sight and on its bearing it
// stops and attacks; with the sight blocked it goes back to scouting; else it walks to its spot at 90% of
// the fight distance from the player. Nearer enemies get a higher avoidance priority.
class AICommonAggroSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  // Sight is blocked by the layers of the services' engine but the player's.
  AICommonAggroSystem(Contexts& contexts, Services& services);
  void Execute() override;

  // The unit bearing from the player to the spot the enemy wants: turned 30 degrees for every neighbour
  // nearer to the player on nearly the same bearing. distPlayer is the enemy's distance to the player.
  static quarnel::Vector3 AddMoveDirection(GameEntity* entity, quarnel::Vector3 playerPos,
                                           std::span<GameEntity* const> neighbours, float& distPlayer);
  // 100 - trunc(5 * distance), within the agents' 0..99.
  static int AvoidancePriority(float distance);

 private:
  int _sightMask;
  quarnel::physics::Physics& _physics;
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _neighbours;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
  std::vector<GameEntity*> _neighbourBuffer;
};

// An activated common enemy starts scouting, its first scout lasting 0.3 s.
class AiCommonActivated final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiCommonActivated(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
