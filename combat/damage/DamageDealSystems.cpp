/*
 * Carries damage requests, which are entities holding SetDamage, through to their effect on
 * health. CharacterDamageOwnerSystem lists request ids on the weapon entity, VampiricSystem reads
 * that list to heal the weapon's owner, and DamageDealSystem takes the damage from the target.
 * Crediting has to run before healing, and both before DamageDealSystem, which can lower or remove
 * the amount they rely on. The cleanups then drop the lists and mark the requests for destruction.
 */
#include "combat/damage/DamageDealSystems.h"

#include <algorithm>
#include <exception>

#include "combat/damage/DamageMath.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Log.h"

using quarnel::ecs::AllOf;

CharacterDamageOwnerSystem::CharacterDamageOwnerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::SetDamage(), GameMatcher::WeaponOwner()).Added()),
      _contexts(contexts),
      _deals(contexts.game->GetGroup(GameMatcher::WeaponDamageDeal())) {}

bool CharacterDamageOwnerSystem::Filter(GameEntity* entity) {
  // The id is required because the weapon's list holds request ids, not pointers.
  return entity->hasSetDamage() && entity->hasWeaponOwner() && entity->hasId();
}

void CharacterDamageOwnerSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* request : entities) {
    GameEntity* weapon =
        ContextsExtensions::GetEntityWithId(_contexts.game, request->weaponOwner()->idEntity);
    if (!weapon) continue;
    // The first request for a weapon adds the component and later ones append to its list. The
    // batch size is the most ids this loop can add to one weapon.
    if (!weapon->hasWeaponDamageDeal()) weapon->AddWeaponDamageDeal(_dealLists.Take(entities.size()));
    weapon->weaponDamageDeal()->deal->push_back(request->id()->value);
  }
}

void CharacterDamageOwnerSystem::Cleanup() {
  // Without this removal the old ids would be counted again in the next pass, and the component
  // would not be added anew, which is what triggers VampiricSystem. The group is copied to _buffer
  // first because each removal changes it.
  for (GameEntity* weapon : _deals.GetEntities(_buffer)) weapon->RemoveWeaponDamageDeal();
}

VampiricSystem::VampiricSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::WeaponDamageDeal(), GameMatcher::BoosterVampiric()).Added()),
      _contexts(contexts) {}

bool VampiricSystem::Filter(GameEntity* entity) {
  return entity->hasWeaponDamageDeal() && entity->hasBoosterVampiric() && entity->hasEntityOwner();
}

void VampiricSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* weapon : entities) {
    GameEntity* owner = ContextsExtensions::GetEntityWithId(_contexts.game, weapon->entityOwner()->owner);
    if (!owner || !owner->hasHealth()) continue;
    const float steal = weapon->boosterVampiric()->value;
    for (int id : *weapon->weaponDamageDeal()->deal) {
      GameEntity* request = ContextsExtensions::GetEntityWithId(_contexts.game, id);
      if (!request || !request->hasSetDamage()) continue;
      // Health is read again for each request, so heals build on one another. With 90 of 100
      // health and a steal of 0.25, requests of 20 and 40 give 95, then 105 held to 100.
      const auto* health = owner->health();
      const float healed = std::clamp(
          steal * static_cast<float>(request->setDamage()->damage) + health->value, 0.0f, health->maxValue);
      owner->ReplaceHealth(healed, health->maxValue);
    }
  }
}

DamageDealSystem::DamageDealSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::SetDamage().Added()),
      _requests(contexts.game->GetGroup(GameMatcher::SetDamage())) {}

bool DamageDealSystem::Filter(GameEntity* entity) {
  if (!entity->hasSetDamage()) return false;
  // The target is held by handle: a destroyed or reused target is never touched.
  GameEntity* target = entity->setDamage()->entity.get();
  return target && target->hasHealth();
}

void DamageDealSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* request : entities) {
    // The try is inside the loop so that an exception from one request is logged and the others
    // are still resolved.
    try {
      GameEntity* target = request->setDamage()->entity.get();
      if (!target || !target->hasHealth()) continue;  // removed by an earlier request's listeners
      if (target->hasDead() || target->isBuffImmun()) {
        request->RemoveSetDamage();
        // Without SetDamage the request has left the group that Cleanup walks, so it must be
        // marked for destruction here.
        request->isDestroyEntity(true);
        continue;
      }
      int damage = request->setDamage()->damage;
      if (target->hasBuffAbsorb()) {
        // Overlapping buffs can sum past 1; absorbing more than the whole hit would heal.
        const float share = std::clamp(target->buffAbsorb()->buffAbsorb, 0.0f, 1.0f);
        // The absorbed part is truncated, which leaves the fraction in the hit: 30 damage with a
        // share of 0.25 absorbs 7 of 7.5 and deals 23. The reduced amount is written back, so the
        // request then carries what was dealt.
        damage -= TruncToInt(share * static_cast<float>(damage));
        request->mutableSetDamage()->damage = damage;
      }
      const auto* health = target->health();
      // The result may fall below 0; CheckHealthSystem treats that the same as 0.
      target->ReplaceHealth(health->value - static_cast<float>(damage), health->maxValue);
    } catch (const std::exception& e) {
      quarnel::Log::Error(std::string("NONONONO: ") + e.what());
    }
  }
}

void DamageDealSystem::Cleanup() {
  for (GameEntity* request : _requests.GetEntities(_buffer)) request->isDestroyEntity(true);
}
