#pragma once

#include <span>
#include <vector>

#include "data/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The close-combat enemies: run at the player, fan out from fellows nearer on the same side, swing when in
// reach and ready. Dead or disabled enemies never decide or swing.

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
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

class AiMeleeWatchAttackSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit AiMeleeWatchAttackSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
};

class AiMeleeCheckSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiMeleeCheckSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

class AiMeleeActivatedSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiMeleeActivatedSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The swing ended: scout while the weapon recharges.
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
