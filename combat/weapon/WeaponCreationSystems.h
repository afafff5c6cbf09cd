#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

class SCRWeapons;
struct Services;

// The player's weapon entity, from the equipped record of the chosen hero, once the hand is bound.
class PlayerWeaponSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  // The weapons are the catalogue the services hand down.
  PlayerWeaponSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  SCRWeapons& _weapons;
};

// The weapon entity of a character whose model carries its own gun (enemies).
class RegisterWeaponsSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  RegisterWeaponsSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// Fills the pool with a ranged weapon's bullets, their hit effect and its muzzle effects before the first
// shot.
class WeaponPreRegisterBullets final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  WeaponPreRegisterBullets(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  void Prefill(const std::string& path);
  Contexts& _contexts;
  Services& _services;
};

// Bullets fly along the holder's facing: the aim transform becomes the owner's object, in place.
class WeaponShootDir final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit WeaponShootDir(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};
