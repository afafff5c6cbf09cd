#pragma once

#include <string>

#include "data/components/IWeapon.h"
#include "platform/ecs/IComponent.h"

// A ranged weapon: the IWeapon stats and how it shoots.
struct WeaponComponent : quarnel::ecs::IComponent, WeaponStats {
  float speedBullet = 0;
  std::string bulletName;
  int countShots = 0;
  float angleScatter = 0;
};
