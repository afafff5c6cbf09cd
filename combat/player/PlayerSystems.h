#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/physics/Layers.h"

class SCRMinimap;
class SCRPlayer;
struct Services;

// The player's character at the respawn point, from the chosen hero's row: model, entity, run records and
// the ground mark.
class InitPlayerSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  // The heroes are the catalogue the services hand down.
  InitPlayerSystem(Contexts& contexts, Services& services);
  void Initialize() override;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::physics::LayerMask _groundMask;  // what the spawn ray may land on: all but "Ignore Raycast"
  const SCRPlayer& _players;
};

// The player's death starts the finishing routine on the Global context and the Finishing state.
class PlayerDeadSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit PlayerDeadSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The run's revive record, copied to the player whenever it changes.
class PlayerReviveSystem final : public quarnel::ecs::ReactiveSystem<TotalGameEntity> {
 public:
  explicit PlayerReviveSystem(Contexts& contexts);

 protected:
  bool Filter(TotalGameEntity* entity) override;
  void Execute(const std::vector<TotalGameEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _players;
};

// The player's minimap marker, following it 2 units above.
class CreateMinimapPlayer final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  CreateMinimapPlayer(Contexts& contexts, const SCRMinimap& minimap);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  const SCRMinimap& _minimap;
};

// A new player takes the health the run carried from the last stage. SavingData is cleared in every stage,
// the first included, so a later health change is never undone by a stale copy.
class InitHealthPlayer final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit InitHealthPlayer(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// A new player takes the revives the run has left.
class RevivePlayerData final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit RevivePlayerData(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Every health change of the player is kept in the run's record.
class HealthTotalSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit HealthTotalSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The lock mark: hidden without a target, on the locked enemy otherwise, which carries LockTarget.
class LockTargetSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                               public quarnel::ecs::IInitializeSystem {
 public:
  LockTargetSystem(Contexts& contexts, Services& services);
  void Initialize() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _locked;
  quarnel::ecs::EntityHandle<GameEntity> _mark;
  std::vector<GameEntity*> _buffer;
};

// The finishing routine of a dead player, one step per frame on real time: after 2 s, the revive offer when
// a revive is left and a video is ready, else the end of the run. It does nothing once the player is gone
// (the scene ended) or the game left the Finishing state.
// Each call is one step and answers whether another is due. It keeps `contexts` by reference, so they must
// outlive it; the player is held by handle and may go first.
std::function<bool()> FinishingRoutine(Contexts& contexts, GameEntity* player);
