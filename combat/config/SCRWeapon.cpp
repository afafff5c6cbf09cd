/*
 * Works out a weapon's stats from its level and bonuses and puts them on an entity. Both
 * SetEntityWeapon versions take their numbers from StatsAt and finish with AddSound; they differ
 * in the component they add.
 */
#include "combat/config/SCRWeapon.h"

#include <memory>

#include "combat/damage/DamageMath.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"

int LevelWeapon::DmgByLvl(const SCRWeapon& weapon, int level) {
  // Each level adds a fifth of avgDamage: with 10, level 0 gives 10 and level 5 gives 20.
  const float s = static_cast<float>(level) * 0.2f;
  const float avg = static_cast<float>(weapon.avgDamage);
  return TruncToInt(avg + s * avg);
}

// Bonuses are fractions: levelled damage 12 with bonusDmg 0.25 gives 15. bonusCrit raises
// critDamage and leaves critChance alone.
SCRWeapon::Stats SCRWeapon::StatsAt(int level, float bonusDmg, float bonusSpeed, float bonusCrit) const {
  const auto d = static_cast<float>(LevelWeapon::DmgByLvl(*this, level));
  return {d + d * bonusDmg, fireRate + fireRate * bonusSpeed, critChance,
          critDamage + critDamage * bonusCrit};
}

void SCRWeapon::AddSound(GameEntity* weapon) const {
  if (shootSound.empty()) return;
  // The entity gets its own copy of the list, apart from the configuration's.
  weapon->AddSoundShot(std::make_shared<std::vector<std::string>>(shootSound), 0);
}

void SCRWeaponShoot::SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                                     float bonusCrit) const {
  const Stats s = StatsAt(level, bonusDmg, bonusSpeed, bonusCrit);
  weapon->AddWeapon(speedBullet, bulletName, countShoots, angleScatter, s.damage, s.speedAttack, s.critChance,
                    s.critDamage);
  AddSound(weapon);
}

void SCRWeaponMelee::SetEntityWeapon(GameEntity* weapon, int level, float bonusDmg, float bonusSpeed,
                                     float bonusCrit) const {
  const Stats s = StatsAt(level, bonusDmg, bonusSpeed, bonusCrit);
  weapon->AddMeleeWeapon(s.damage, s.speedAttack, s.critChance, s.critDamage);
  AddSound(weapon);
}
