#pragma once

#include "data/components/IWeapon.h"
#include "platform/ecs/IComponent.h"

// A melee weapon: the IWeapon stats only.
struct MeleeWeaponComponent : quarnel::ecs::IComponent, WeaponStats {};
