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

// The close-combat enemies: run at the player, fan out from fellows nearer on the same side, swing when in
// reach and ready. Dead or disabled enemies never decide or swing.

// Every frame, for each aggressive melee enemy not swinging: in reach, in sight and with its weapon
// recharged it faces the player and swings; else it walks to its fan spot at 90% of its reach, or scouts
// for 0.5 s while the weapon recharges or the sight is blocked.
class AIMeleeSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  // Sight is blocked by the layers of the services' engine but the player's.
  AIMeleeSystem(Contexts& contexts, Services& services);
  void Execute() override;

  // The fan vector (not of unit length): the bearing from the player plus a quarter-turned vector toward
  // every enemy nearer to the player on nearly the same side, averaged.
  static quarnel::Vector3 AddMoveDirection(GameEntity* entity, GameEntity* player,
                                           std::span<GameEntity* const> enemies);

 private:
  Contexts& _contexts;
  int _sightMask;
  quarnel::physics::Physics& _physics;
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

// Every frame during a swing: the enemy keeps facing the player.
class AiMeleeWatchAttackSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit AiMeleeWatchAttackSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
};

// A swing begun: asks the combat layer to check the melee hit.
class AiMeleeCheckSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiMeleeCheckSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// An activated melee enemy starts scouting, its first scout lasting 0.5 s.
class AiMeleeActivatedSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiMeleeActivatedSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The swing ended: scouts for one attack interval of its weapon (0.5 s without one).
class AiMeleeEnded final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiMeleeEnded(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Every 5 s while aggressive, a jump to a random mesh point 2 to 3 units from the player, with smoke at both
// places.
class AiMeleeTeleportSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  AiMeleeTeleportSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};
