#pragma once

#include <array>
#include <vector>

#include "combat/melee/IdListRecycler.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "platform/physics/Queries.h"

struct Services;

// The melee swing: started on cooldown, live between the animation events "MeleeBegin" and "MeleeEnd",
// striking each target once per swing, in batches of one critical roll per frame.

// "MeleeBegin" makes the swing live with an empty hit list; "MeleeEnd" ends it.
class MeleeCatchSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit MeleeCatchSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _catchers;  // the characters that may swing
  IdListRecycler _lists;
};

// A live swing casts from the melee point each frame; new targets join the swing's list and the batch.
class MeleeDamageSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  MeleeDamageSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _swinging;
  quarnel::ecs::Group<GameEntity>& _swingers;  // the characters with a melee point, swinging or not
  int _rewardLayer;                            // swings pass through pickups
  std::vector<GameEntity*> _buffer;
  // Room for the floor and walls a swing always touches, so they never crowd out the characters.
  std::array<quarnel::physics::SphereCastHit, 16> _hits;
  IdListRecycler _lists;
};

// A swing request starts the swing when the weapon's cooldown has run out; otherwise it is dropped.
class MeleeAttackingSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit MeleeAttackingSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Speeds the swing animation up when the attack interval is shorter than the clip.
class MeleeSpeedAttack final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit MeleeSpeedAttack(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// A frame's batch of new targets becomes damage requests sharing one critical roll; the batch lasts a pass.
class MeleeSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                          public quarnel::ecs::ICleanupSystem {
 public:
  MeleeSystem(Contexts& contexts, Services& services);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _batches;
  std::vector<GameEntity*> _buffer;
};

// The weapon's trail emits while the swing is live.
class MeleeGraphSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit MeleeGraphSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The weapon's MeleeAnimAttack flag mirrors the live swing (its sound plays on it).
class MeleeAttackWeaponSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit MeleeAttackWeaponSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// A cone weapon also strikes what stands behind each struck target (dot above 0.2), without critical.
class SplashConusSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  SplashConusSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  std::array<quarnel::physics::SphereCastHit, 10> _hits;
};
