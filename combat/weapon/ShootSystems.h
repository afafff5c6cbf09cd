#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/services/SharedListPool.h"

struct Services;

// Weapon cooldowns (seconds) run down by game time, without a lower bound; a weapon is ready at 0 or less.
class CharacterShootRechargeSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit CharacterShootRechargeSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
};

// A wish to shoot becomes a shot when the chosen weapon is ready (or the "Shoot" animation for AnimShoot).
// The wish is cleared at the end of every pass, so it must be made again each frame.
class WeaponShootPrepare final : public quarnel::ecs::IExecuteSystem, public quarnel::ecs::ICleanupSystem {
 public:
  explicit WeaponShootPrepare(Contexts& contexts);
  void Execute() override;
  void Cleanup() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// A character's shot passes to its weapon; the flag lives for one pass on living, enabled entities.
class WeaponCharShootSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                                    public quarnel::ecs::ICleanupSystem {
 public:
  explicit WeaponCharShootSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _shooting;
  std::vector<GameEntity*> _buffer;
};

// Fires a ranged weapon: one bullet entity per shot bullet, each with its own crit roll, then the cooldown
// of 1 / attack rate seconds.
class WeaponShootSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                                public quarnel::ecs::ICleanupSystem {
 public:
  WeaponShootSystem(Contexts& contexts, Services& services);
  void Cleanup() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  // More weapons, or a larger volley, than ever: a bullet list ready for each weapon, with room for the
  // largest volley.
  void PrepareBulletLists(const std::vector<GameEntity*>& shooting);
  void Shoot(GameEntity* weapon, GameEntity* owner);
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _registered;
  quarnel::ecs::Group<GameEntity>& _weapons;
  std::vector<GameEntity*> _buffer;
  SharedListPool<int> _bulletLists;
  int _listsFor = 0;  // the most weapons the lists were made ready for
  int _listRoom = 0;  // the largest volley they have room for
};

// The fan: bullet i of n flies at a yaw from -angleScatter to +angleScatter about the aim.
class WeaponRegisterBulletsSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit WeaponRegisterBulletsSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The "Shoot" animation event releases the shot of an AnimShoot character (it fires in the next pass).
class WeaponAnimSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit WeaponAnimSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// "Shoot" follows the wish: it turns false in the first pass without PrepareShoot.
class WeaponStopAnimSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit WeaponStopAnimSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Burst fire: a wish to shoot every timeShoots seconds until the burst's shots are used up. It stands
// before WeaponShootPrepare, so each of those wishes releases a shot when the weapon is ready.
class WeaponMultipleShootsSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit WeaponMultipleShootsSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// A weapon with a muzzle effect gets room under its muzzle for as many effects as play at once, before its
// first shot.
class MuzzleEffectRoomSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit MuzzleEffectRoomSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The muzzle effect of a shot, under the muzzle.
class ShootEffectSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit ShootEffectSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};
