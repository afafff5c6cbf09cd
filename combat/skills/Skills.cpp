/*
 * Builds each skill as a separate buff entity: NewBuff makes the shared part, the target's id, a
 * lifetime and a clock at 0, and each skill adds its own effect components. The target entity
 * itself is not changed here.
 */
#include "combat/skills/Skills.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "runtime/shared/Helpers.h"

namespace {
constexpr float kSkillShake = 0.5f;

GameEntity* NewBuff(GameEntity* target, Contexts& contexts, float lifetime) {
  GameEntity* buff = contexts.game->CreateEntity();
  buff->AddBuff(target->id()->value);
  buff->AddLifeTime(lifetime);
  buff->AddTime(0);
  return buff;
}
}  // namespace

// With no hero chosen the switch gets -1 and lands in the default, so nothing is made.
void Skills::UseBuff(GameEntity* target, Contexts& contexts) {
  switch (contexts.global->hasChoosenHero() ? contexts.global->choosenHero()->choosenHero : -1) {
    case 0:
      UseSkill(target, contexts);
      break;
    case 1:
      UseBuffAbsorb(target, contexts);
      break;
    default:
      break;
  }
}

void Skills::UseSkill(GameEntity* target, Contexts& contexts) {
  GameEntity* weapon = target->hasWeaponChoosen() ? Helpers::GetChoosenWeapon(target, contexts) : nullptr;
  // Without a chosen weapon, or with one lacking Weapon stats, the speed is 0 and the buff adds
  // nothing. A rate of 2 gives a bonus of 1.
  const float speed = weapon && weapon->hasWeapon() ? weapon->weapon()->SpeedAttack() : 0;
  GameEntity* buff = NewBuff(target, contexts, 5);
  buff->AddBuffAttackSpeed(0.5f * speed);
  buff->AddShake(kSkillShake);
  buff->isRageUse(true);
}

void Skills::UseBuffAbsorb(GameEntity* target, Contexts& contexts) {
  GameEntity* buff = NewBuff(target, contexts, 6);
  buff->AddBuffAbsorb(0.3f);
  buff->AddBoosterChanceReflect(0.65f, 5);
  buff->AddShake(kSkillShake);
  buff->isRageUse(true);
}

void Skills::ImmunDamage(GameEntity* target, Contexts& contexts) {
  NewBuff(target, contexts, 3)->isBuffImmun(true);
}
