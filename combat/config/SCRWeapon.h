#pragma once

#include <string>
#include <vector>

class GameEntity;

// One weapon definition of the catalogue. Ranged and melee definitions differ in the stats record they put
// on a weapon entity.
class SCRWeapon {
 public:
  virtual ~SCRWeapon() = default;

  int id = 0;
  std::string gunName;
  int avgDamage = 20;    // damage points at level 0
  float fireRate = 5;    // attacks per second; the cooldown is its inverse
  float critChance = 0;  // 0..1, rolled per bullet or swing
  float critDamage = 2;  // damage multiplier of a critical hit
  int type = 0;          // the pack, which is the hero index
  int rarity = 0;        // 0 common, 1 rare, 2 epic
  std::string obj;
  std::string objPath;
  std::vector<std::string> blueprints;
  std::string spriteImg;
  std::vector<std::string> shootSound;

  virtual bool IsMelee() const = 0;
  // Puts the stats at an upgrade level, with the player's bonuses, on the weapon entity, and its sounds.
  // Bonuses are fractions added on top (0.1 = +10%) to damage, attack rate and crit multiplier.
  virtual void SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                               float bonusCrit) const = 0;

 protected:
  // The stats put on the weapon entity: damage points, attacks per second, 0..1, multiplier.
  struct Stats {
    float damage;
    float speedAttack;
    float critChance;
    float critDamage;
  };
  Stats StatsAt(int level, float bonusDmg, float bonusSpeed, float bonusCrit) const;
  void AddSound(GameEntity* weapon) const;
};

// A ranged weapon: each attack fires countShoots bullets in a fan.
class SCRWeaponShoot final : public SCRWeapon {
 public:
  std::string bulletName = "TestBullet";
  int countShoots = 1;     // bullets per attack
  float speedBullet = 0;   // world units per second
  float angleScatter = 0;  // degrees either side of the aim for the outermost bullets

  bool IsMelee() const override { return false; }
  void SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                       float bonusCrit) const override;
};

// A melee weapon: the same stats, no bullets.
class SCRWeaponMelee final : public SCRWeapon {
 public:
  bool IsMelee() const override { return true; }
  void SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                       float bonusCrit) const override;
};

struct LevelWeapon {
  // The damage at an upgrade level: avgDamage + level * 0.2 * avgDamage in single precision, truncated.
  static int DmgByLvl(const SCRWeapon& weapon, int level);
};
