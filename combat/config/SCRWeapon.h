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
  int avgDamage = 20;
  float fireRate = 5;
  float critChance = 0;
  float critDamage = 2;
  int type = 0;
  int rarity = 0;
  std::string obj;
  std::string objPath;
  std::vector<std::string> blueprints;
  std::string spriteImg;
  std::vector<std::string> shootSound;

  virtual bool IsMelee() const = 0;
  // Puts the stats at an upgrade level, with the player's bonuses, on the weapon entity, and its sounds.
  virtual void SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                               float bonusCrit) const = 0;

 protected:
  struct Stats {
    float damage;
    float speedAttack;
    float critChance;
    float critDamage;
  };
  Stats StatsAt(int level, float bonusDmg, float bonusSpeed, float bonusCrit) const;
  void AddSound(GameEntity* weapon) const;
};

class SCRWeaponShoot final : public SCRWeapon {
 public:
  std::string bulletName = "TestBullet";
  int countShoots = 1;
  float speedBullet = 0;
  float angleScatter = 0;

  bool IsMelee() const override { return false; }
  void SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                       float bonusCrit) const override;
};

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
