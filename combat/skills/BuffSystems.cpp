/*
 * Applies the effects of buff entities to their targets and takes the same amounts back when the
 * buffs end. The ledger systems share one pattern: each pass, Execute gives its BuffLedger the
 * live buffs and two lambdas, and the amount that apply returns is stored and handed to undo.
 * Targets are looked up by id every time, since either side may be gone by then. BuffAnimSystem
 * instead reacts to the absorb component that results.
 */
#include "combat/skills/BuffSystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "runtime/core/SceneInterfaces.h"
#include "runtime/shared/Helpers.h"

using quarnel::ecs::AllOf;

namespace {
GameEntity* Target(Contexts& contexts, int id) {
  return ContextsExtensions::GetEntityWithId(contexts.game, id);
}

// Buff in the matcher keeps out the targets, which carry the same absorb and reflect components as
// sums. Leaving out DestroyEntity stops the ledger from counting an ending buff again right after
// its undo.
quarnel::ecs::Group<GameEntity>& LiveBuffs(Contexts& contexts, const quarnel::ecs::Matcher& effect) {
  return contexts.game->GetGroup(AllOf(GameMatcher::Buff(), effect).NoneOf(GameMatcher::DestroyEntity()));
}

// Null covers a missing character, no chosen weapon and a chosen weapon without the Weapon
// component; callers then change nothing.
IWeapon* ChosenRangedStats(GameEntity* character, Contexts& contexts) {
  if (!character || !character->hasWeaponChoosen()) return nullptr;
  GameEntity* weapon = Helpers::GetChoosenWeapon(character, contexts);
  return weapon && weapon->hasWeapon() ? weapon->mutableWeapon() : nullptr;
}

// Works for both directions, undo passing a negative amount. Buffs of 0.25 and 0.5 give 0.75;
// taking 0.5 away leaves 0.25, and taking the rest reaches 0 and removes the component.
void AddAbsorb(GameEntity* target, float amount) {
  if (!target) return;
  const float sum = (target->hasBuffAbsorb() ? target->buffAbsorb()->buffAbsorb : 0) + amount;
  if (sum <= 0) {
    if (target->hasBuffAbsorb()) target->RemoveBuffAbsorb();
  } else {
    target->ReplaceBuffAbsorb(sum);
  }
}

void AddReflect(GameEntity* target, float amount, float damageCoof) {
  if (!target) return;
  if (!target->hasBoosterChanceReflect()) {
    if (amount > 0) target->AddBoosterChanceReflect(amount, damageCoof);
    return;
  }
  const float sum = target->boosterChanceReflect()->value + amount;
  if (sum <= 0)
    target->RemoveBoosterChanceReflect();
  else
    target->ReplaceBoosterChanceReflect(sum, target->boosterChanceReflect()->damageCoof);
}

void SetRage(GameEntity* target, bool active) {
  if (target && target->hasRageGo() && target->rageGo()->go) target->rageGo()->go->Active(active);
}
}  // namespace

AttackSpeedBuff::AttackSpeedBuff(Contexts& contexts)
    : _contexts(contexts), _buffs(LiveBuffs(contexts, GameMatcher::BuffAttackSpeed())) {}

void AttackSpeedBuff::Execute() {
  _ledger.Update(
      _buffs,
      [this](GameEntity& buff) {
        IWeapon* stats = ChosenRangedStats(Target(_contexts, buff.buff()->to), _contexts);
        // The ledger still records the buff, with amount 0: it is not tried again on a weapon
        // chosen later, and its undo subtracts nothing.
        if (!stats) return 0.0f;
        const float speed = buff.buffAttackSpeed()->speedAttack;
        stats->SpeedAttack(stats->SpeedAttack() + speed);
        return speed;
      },
      [this](const BuffLedger::Entry& e) {
        if (IWeapon* stats = ChosenRangedStats(Target(_contexts, e.target), _contexts))
          stats->SpeedAttack(stats->SpeedAttack() - e.amount);
      });
}

BuffAbsorbSystem::BuffAbsorbSystem(Contexts& contexts)
    : _contexts(contexts), _buffs(LiveBuffs(contexts, GameMatcher::BuffAbsorb())) {}

void BuffAbsorbSystem::Execute() {
  _ledger.Update(
      _buffs,
      [this](GameEntity& buff) {
        // The amount is returned for the ledger to keep, because the buff entity may no longer
        // exist when the effect is undone.
        const float amount = buff.buffAbsorb()->buffAbsorb;
        AddAbsorb(Target(_contexts, buff.buff()->to), amount);
        return amount;
      },
      [this](const BuffLedger::Entry& e) { AddAbsorb(Target(_contexts, e.target), -e.amount); });
}

BuffReflectSystem::BuffReflectSystem(Contexts& contexts)
    : _contexts(contexts), _buffs(LiveBuffs(contexts, GameMatcher::BoosterChanceReflect())) {}

void BuffReflectSystem::Execute() {
  _ledger.Update(
      _buffs,
      [this](GameEntity& buff) {
        const auto* reflect = buff.boosterChanceReflect();
        AddReflect(Target(_contexts, buff.buff()->to), reflect->value, reflect->damageCoof);
        return reflect->value;
      },
      [this](const BuffLedger::Entry& e) { AddReflect(Target(_contexts, e.target), -e.amount, 0); });
}

RageVisualSystem::RageVisualSystem(Contexts& contexts)
    : _contexts(contexts), _buffs(LiveBuffs(contexts, GameMatcher::RageUse())) {}

void RageVisualSystem::Execute() {
  _ledger.Update(
      _buffs,
      [this](GameEntity& buff) {
        SetRage(Target(_contexts, buff.buff()->to), true);
        // A switch has no amount to give back. As the ledger runs undo before apply, a buff that
        // starts in the pass another ends leaves the visual on.
        return 0.0f;
      },
      [this](const BuffLedger::Entry& e) { SetRage(Target(_contexts, e.target), false); });
}

BuffAnimSystem::BuffAnimSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::BuffAbsorb().AddedOrRemoved()) {}

// The trigger also fires for the buff entities themselves, which carry BuffAbsorb too; whatever
// has no animator is dropped.
bool BuffAnimSystem::Filter(GameEntity* entity) {
  return entity->hasAnimation() && entity->animation()->animator;
}

void BuffAnimSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Reads the component as it is now, so one line serves both its adding and its removal.
  for (GameEntity* entity : entities)
    entity->animation()->animator->SetBool("Absorb", entity->hasBuffAbsorb());
}
