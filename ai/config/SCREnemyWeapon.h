#pragma once

#include <string>
#include <vector>

class Contexts;
class EntitySaveLoader;
class GameEntity;

// An enemy's weapon configuration: turns the weapon entity that the weapon registration made for the
// enemy's gun or blade into a melee or a ranged weapon when the enemy is registered.
class SCREnemyWeapon {
 public:
  virtual ~SCREnemyWeapon() = default;

  std::vector<std::string> blueprints;
  float critChance = 0;
  float critDamage = 1;
  float damage = 0;
  float speedAttack = 1;  // attacks per second, above 0 (checked at load)
  std::vector<std::string> soundShot;

  // Adds the weapon's components (damage scaled by the multiplier, nothing else), then the blueprints in
  // list order, then SoundShot when there are sounds; returns weaponEntity. The owner and contexts are
  // not used. A blueprint the loader does not know throws.
  virtual GameEntity* SetWeaponEntity(Contexts& contexts, GameEntity* owner, GameEntity* weaponEntity,
                                      EntitySaveLoader& saveLoader, float multiplier) const;

 protected:
  virtual void AddWeapon(GameEntity* weaponEntity, float multiplier) const = 0;
};

class SCREnemyWeaponMelee final : public SCREnemyWeapon {
 protected:
  void AddWeapon(GameEntity* weaponEntity, float multiplier) const override;
};

class SCREnemyWeaponRange final : public SCREnemyWeapon {
 public:
  std::string bulletString;
  int countShoots = 1;
  std::string effectString;
  float scatter = 0;
  float speedBullet = 0;
  int ignore = 0;  // layers the bullets pass through

 protected:
  void AddWeapon(GameEntity* weaponEntity, float multiplier) const override;
};
