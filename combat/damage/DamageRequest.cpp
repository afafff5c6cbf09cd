/*
 * Turns a DamageRequest into a request entity, adding only the components that its fields call
 * for.
 */
#include "combat/damage/DamageRequest.h"

#include "combat/damage/DamageMath.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "runtime/core/IdService.h"

GameEntity* MakeDamageRequest(GameContext& game, IdService& ids, const DamageRequest& request) {
  GameEntity* entity = game.CreateEntity();
  // Weapon credit is kept as a list of request ids, so a weaponOwner brings an id even when withId
  // is false.
  if (request.withId || request.weaponOwner != -1) entity->AddId(ids.GetNextId());
  entity->AddSetDamage(request.target, TruncToInt(request.amount));
  if (request.crit) entity->isCritDamage(true);
  if (request.hasDamageTo) entity->AddDamageTo(request.pos, request.dir);
  if (request.weaponOwner != -1) entity->AddWeaponOwner(request.weaponOwner);
  return entity;
}
