/*
 * Equips a weapon entity from an enemy's weapon configuration. SetWeaponEntity keeps the order of
 * the steps and leaves the first to the subclass's AddWeapon, which adds the melee or the ranged
 * components.
 */
#include "ai/config/SCREnemyWeapon.h"

#include <memory>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "runtime/blueprints/EntitySaveLoader.h"

GameEntity* SCREnemyWeapon::SetWeaponEntity(Contexts& /*contexts*/, GameEntity* /*owner*/,
                                            GameEntity* weaponEntity, EntitySaveLoader& saveLoader,
                                            float multiplier) const {
  AddWeapon(weaponEntity, multiplier);
  for (const std::string& name : blueprints) saveLoader.AddComponentsFromTemplateName(weaponEntity, name);
  // The entity gets its own copy of the list, so a change to it does not reach the configuration.
  if (!soundShot.empty())
    weaponEntity->AddSoundShot(std::make_shared<std::vector<std::string>>(soundShot), 0);
  return weaponEntity;
}

void SCREnemyWeaponMelee::AddWeapon(GameEntity* weaponEntity, float multiplier) const {
  // With damage 10 and a multiplier of 1.5 the component holds 15.
  weaponEntity->AddMeleeWeapon(damage * multiplier, speedAttack, critChance, critDamage);
}

void SCREnemyWeaponRange::AddWeapon(GameEntity* weaponEntity, float multiplier) const {
  weaponEntity->AddWeapon(speedBullet, bulletString, countShoots, scatter, damage * multiplier, speedAttack,
                          critChance, critDamage);
  weaponEntity->AddIgnoreLayers(ignore);
  weaponEntity->AddWeaponEffect(effectString);
}
