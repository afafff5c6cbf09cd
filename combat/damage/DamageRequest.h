#pragma once

#include "platform/core/Math.h"

class GameContext;
class GameEntity;
class IdService;

// What a producer knows of one hit. Every producer (bullets, melee, cone splash, blasts, the aura, boss
// skills) makes its request through MakeDamageRequest, so the request always has the same shape.
struct DamageRequest {
  GameEntity* target = nullptr;
  float amount = 0;      // damage points; truncated toward zero, saturating
  int weaponOwner = -1;  // the weapon entity credited with the hit; -1 for none
  bool withId = false;   // give the request an id even without a weapon (bullet hits)
  bool crit = false;
  bool hasDamageTo = false;
  quarnel::Vector3 pos{};  // DamageTo, when hasDamageTo
  quarnel::Vector3 dir{};
};

// A new request entity: SetDamage (the target by handle, the truncated amount), Id when credited to a weapon
// or asked for, WeaponOwner, CritDamage and DamageTo as given.
// The entity belongs to the game context; DamageDealSystem's cleanup destroys it at the end of the pass.
GameEntity* MakeDamageRequest(GameContext& game, IdService& ids, const DamageRequest& request);
