#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/navigation/Path.h"

class AiFeatureRegistry;
class SystemTree;
struct Services;
namespace quarnel::physics {
class Physics;
}

// The shared systems of the enemies' two-state machine, in the order AiStateFeature holds them.

// The first enemy of a type spawned in this play scene adds the type's features to the "AI" container. An
// enemy already awake when its features are made has its activation announced again, since the new
// features see only what happens after them: it gets its first state in the next pass.
class SetAiTypesSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  SetAiTypesSystem(Contexts& contexts, Services& services, SystemTree& aiFeature,
                   const AiFeatureRegistry& registry);
  // Adds the named feature once per play scene; true when it was added now.
  bool AddFeature(const std::string& name, const std::function<std::shared_ptr<class AiFeature>()>& make);
  const std::set<std::string>& usedFeatures() const { return _usedFeatures; }

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  SystemTree& _aiFeature;
  const AiFeatureRegistry& _registry;
  std::set<std::string> _usedFeatures;
  std::vector<std::string> _madeNow;  // the features made in this pass, kept to avoid allocating again
};

// A scouting enemy whose timer ran out turns Aggresive as soon as it sees the player. Dead or disabled
// enemies cast no ray.
class AiScoutSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  // Sight is blocked by the layers of the services' engine but the player's.
  AiScoutSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  int _sightMask;
  quarnel::physics::Physics& _physics;
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

// A common enemy that starts attacking begins a 2-second shooting run.
class AIAttackSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AIAttackSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A scouting enemy that neither attacks nor walks asks for a wander point.
class AiFindPlayer final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiFindPlayer(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The shooting run: shoot whenever ready and face the player until the time is up or a wall is in the way.
class AIShootAttackSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  // Walls are the "Default" layer of the services' engine.
  AIShootAttackSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  int _wallMask;
  quarnel::physics::Physics& _physics;
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

// Every frame: every state timer runs down by the game's frame time (it may go below zero).
class AiStateTimerSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit AiStateTimerSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// "Activated" on the animator of an awake enemy.
class AIAnimActivated final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AIAnimActivated(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  int _activated;
};

// A wander order 5 to 10 units away; retried every pass until a point is found.
class AIFindWaySystem final : public quarnel::ecs::IExecuteSystem {
 public:
  AIFindWaySystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// A common enemy's shooting run ended: back to Scout for 3 s. The flag lives until this pass's cleanup.
class AiAttackEndedSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                                  public quarnel::ecs::ICleanupSystem {
 public:
  explicit AiAttackEndedSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _ended;
  std::vector<GameEntity*> _buffer;
};

// A walking enemy is an agent, a standing one an obstacle that others path around.
class AiObsSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiObsSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Walking an order: re-plans at random intervals, arrives, steers along the path and turns toward it.
class AIMovementSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  AIMovementSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
  quarnel::navigation::Path _path;
};

// An enemy that wakes is enabled.
class AiActivatedSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiActivatedSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A member of the arenas' feature: a disabled enemy neither walks nor shoots.
class DisabledEnemyClearSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DisabledEnemyClearSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
