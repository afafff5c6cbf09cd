#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

struct Services;

// The bullet modifiers: copied from the weapon onto each bullet of a shot, then acting on the bullets.

// Puts one modifier of the weapon on every bullet of its shot, in the frame of the shot.
class BulletCopySystem : public quarnel::ecs::ReactiveSystem<GameEntity> {
 protected:
  BulletCopySystem(Contexts& contexts, const quarnel::ecs::Matcher& modifier);
  bool Filter(GameEntity* weapon) override;
  void Execute(const std::vector<GameEntity*>& weapons) override;
  virtual void Copy(GameEntity& weapon, GameEntity& bullet) = 0;

 private:
  Contexts& _contexts;
};

// The sine wobble, as the bullets' custom movement with the weapon's values at the time of the shot.
class WeaponWobbleSystem final : public BulletCopySystem {
 public:
  explicit WeaponWobbleSystem(Contexts& contexts);

 protected:
  void Copy(GameEntity& weapon, GameEntity& bullet) override;
};

// Homing, with no target yet; homingSpeed is the share of the turn towards the target made per second.
class WeaponBulletHomingSystem final : public BulletCopySystem {
 public:
  explicit WeaponBulletHomingSystem(Contexts& contexts);

 protected:
  void Copy(GameEntity& weapon, GameEntity& bullet) override;
};

// The split: charges left, timer in seconds until the split, angle in degrees between the two children.
class WeaponBulletSplitSystem final : public BulletCopySystem {
 public:
  explicit WeaponBulletSplitSystem(Contexts& contexts);

 protected:
  void Copy(GameEntity& weapon, GameEntity& bullet) override;
};

// The crit helpers: count per critical hit, each dealing coofDamage times the weapon's base damage.
class WeaponHelpersSystem final : public BulletCopySystem {
 public:
  explicit WeaponHelpersSystem(Contexts& contexts);

 protected:
  void Copy(GameEntity& weapon, GameEntity& bullet) override;
};

// A bullet whose split timer ran out becomes two bullets at ±angle/2, each facing where it flies; a stopped
// bullet does not split. The children carry the gameplay components only, one charge fewer.
class SplitBulletSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  SplitBulletSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  void Split(GameEntity& parent);

  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _bullets;
  std::vector<GameEntity*> _buffer;
};

// A homing bullet without a target picks the best-scoring candidate its collider can hit.
class HomingFindSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit HomingFindSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _candidates;
};

// Homing bullets turn towards their targets at their rate, keeping their speed; a target gone or disabled
// is dropped, so the bullet chooses again.
class HomingSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit HomingSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _bullets;
  std::vector<GameEntity*> _buffer;
};

// A weapon's critical hits release fans of small homing projectiles from the hit point.
class BulletCritHelperSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  BulletCritHelperSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};
