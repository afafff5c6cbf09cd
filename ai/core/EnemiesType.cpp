/*
 * Turns an AI type key into marker components on an enemy, by exact comparison with a fixed set of
 * keys. Some types share a marker: teleporting and suicide enemies are marked melee too, so
 * whatever selects on that marker also picks them up.
 */
#include "ai/core/EnemiesType.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"

bool EnemiesType::IsKnown(std::string_view type) {
  // This list is separate from the branches of SetEnemyType, so a new key has to be added to both.
  for (std::string_view key :
       {AICOMMON, AISNIPER, AIMELEE, AIMELEETELEPORT, AISUICIDE, AICLOCKBOSS, AIFATBOSS, AIILLUSIONIST}) {
    if (key == type) return true;
  }
  return false;
}

void EnemiesType::SetEnemyType(GameEntity* entity, std::string_view type) {
  if (type == AICOMMON) {
    entity->isAICommon(true);
  } else if (type == AISNIPER) {
    entity->AddAISniper(2, 0);
  } else if (type == AIMELEE) {
    entity->isAiMelee(true);
  } else if (type == AIMELEETELEPORT) {
    entity->isAiMelee(true);
    entity->AddAITeleport(5, 5);
  } else if (type == AISUICIDE) {
    entity->isAISuicide(true);
    entity->isAiMelee(true);
  } else if (type == AICLOCKBOSS) {
    entity->isAiClock(true);
    entity->isAnimShoot(true);
  } else if (type == AIFATBOSS) {
    entity->isFatBoss(true);
    entity->AddBoosterChanceReflect(0.15f, 0.1f);
  } else if (type == AIILLUSIONIST) {
    entity->AddIllusionist(-1, true);
    entity->isAnimShoot(true);
  }
}
