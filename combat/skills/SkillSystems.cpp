/*
 * Runs the hero skill from charge to effect. SkillCooldownSystem fills the charge, and a press
 * lets SkillCheckSystem empty it and raise UseSkill, which UseSkillSystem turns into a buff and
 * SkillExplosionSystem into a blast. UseSkillSystem's Cleanup then lowers the flag, so both must
 * execute before it. The aura is not tied to the flag: it follows the absorb component on the
 * character.
 */
#include "combat/skills/SkillSystems.h"

#include <memory>

#include "combat/damage/DamageMath.h"
#include "combat/skills/Skills.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::ecs::AllOf;

namespace {
constexpr float kExplosionRadius = 3;

GameEntity* ChosenWeapon(GameEntity* character, Contexts& contexts) {
  return character->hasWeaponChoosen() ? Helpers::GetChoosenWeapon(character, contexts) : nullptr;
}
}  // namespace

SkillCooldownSystem::SkillCooldownSystem(Contexts& contexts)
    : _skills(contexts.game->GetGroup(GameMatcher::SkillCooldown())) {}

void SkillCooldownSystem::Execute() {
  const float dt = quarnel::Time::deltaTime();
  for (GameEntity* entity : _skills.GetEntities()) {
    const SkillCooldown* skill = entity->skillCooldown();
    if (skill->needCooldown > skill->currentCooldown)
      entity->ReplaceSkillCooldown(skill->needCooldown, skill->currentCooldown + dt);
  }
}

SkillCheckSystem::SkillCheckSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.input, InputMatcher::UltimateInput().Added()),
      _players(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::SkillCooldown()))) {}

// The press itself is the whole message; nothing is read from the input entity.
bool SkillCheckSystem::Filter(InputEntity*) {
  return true;
}

void SkillCheckSystem::Execute(const std::vector<InputEntity*>&) {
  for (GameEntity* player : _players.GetEntities()) {
    const SkillCooldown* skill = player->skillCooldown();
    // Both exits return, so only the first player in the group is ever considered, and several
    // presses in one pass use the charge once at most.
    if (skill->currentCooldown < skill->needCooldown) return;
    player->isUseSkill(true);
    player->ReplaceSkillCooldown(skill->needCooldown, 0);
    return;
  }
}

UseSkillSystem::UseSkillSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::UseSkill().Added()),
      _contexts(contexts),
      _using(contexts.game->GetGroup(GameMatcher::UseSkill())) {}

// Buffs find their target by id, so a user without one could not receive the buff.
bool UseSkillSystem::Filter(GameEntity* entity) {
  return entity->hasId();
}

void UseSkillSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) Skills::UseBuff(entity, _contexts);
}

void UseSkillSystem::Cleanup() {
  // Lowering the flag removes the entity from _using, hence the copy in _buffer. It also clears
  // users that Filter dropped, so their next use can trigger again.
  for (GameEntity* entity : _using.GetEntities(_buffer)) entity->isUseSkill(false);
}

SkillExplosionSystem::SkillExplosionSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::UseSkill(), GameMatcher::BoosterExplosion()).Added()),
      _contexts(contexts) {}

// The blast takes its layer, position and rotation from the view, so a user without one is left
// out.
bool SkillExplosionSystem::Filter(GameEntity* entity) {
  return entity->hasBoosterExplosion() && entity->hasView() && entity->view()->view;
}

void SkillExplosionSystem::Execute(const std::vector<GameEntity*>& entities) {
  const float level = _contexts.global->hasLevel() ? static_cast<float>(_contexts.global->level()->value) : 0;
  for (GameEntity* entity : entities) {
    const float e = entity->boosterExplosion()->value;
    const IView& view = *entity->view()->view;
    GameEntity* blast = _contexts.game->CreateEntity();
    // A booster value of 20 at level 4 gives 20 + 20 * 4 * 0.15 = 32. Without a level the bonus is
    // 0 and the plain value is used.
    blast->AddDamageArea(e + e * level * 0.15f, kExplosionRadius);
    blast->AddCollider(kExplosionRadius, Helpers::LayerMaskWithout(view.Layer(), view.Layer()));
    blast->AddLoadAsset("Effects/Explosion", view.Position(), view.Rotation(), nullptr);
  }
}

UltiAddElectricSystem::UltiAddElectricSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::BuffAbsorb().AddedOrRemoved()), _contexts(contexts) {
  const quarnel::Layers& layers = services.engine->layers();
  // One bit per layer: indices 8 and 9 would give 256 | 512 = 768.
  _fighters = (1 << layers.NameToLayer("Enemy")) | (1 << layers.NameToLayer("Player"));
}

// Also guarantees the weapon that Execute looks up again and uses without a null check.
bool UltiAddElectricSystem::Filter(GameEntity* entity) {
  GameEntity* weapon = ChosenWeapon(entity, _contexts);
  return weapon && weapon->hasRadiusUlti();
}

void UltiAddElectricSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // The trigger fires on adding and removing alike; a missing absorb component means the last
    // buff ended, so the aura goes too.
    if (!entity->hasBuffAbsorb()) {
      if (entity->hasRadiusDamage()) entity->RemoveRadiusDamage();
      continue;
    }
    GameEntity* weapon = ChosenWeapon(entity, _contexts);
    const float weaponDamage = weapon->hasMeleeWeapon() ? weapon->meleeWeapon()->Damage() : 0;
    const int own = entity->hasView() && entity->view()->view ? entity->view()->view->Layer() : -1;
    // Takes the character's own layer out: with fighters 768 and own layer 9, only 256 is left.
    // Without a view the layer is unknown and both stay in.
    const int mask = own >= 0 ? _fighters & ~(1 << own) : _fighters;
    // The weapon's ulti damage is a factor on its melee damage, cut to a whole number: 0.5 * 25 =
    // 12.5 becomes 12, and a weapon without MeleeWeapon gives 0. Each change of the absorb sum
    // installs new empty lists, so nothing is shared with the previous aura.
    entity->ReplaceRadiusDamage(weapon->radiusUlti()->radius,
                                TruncToInt(weapon->radiusUlti()->damage * weaponDamage), mask, 0,
                                std::make_shared<std::vector<int>>(),
                                std::make_shared<std::vector<quarnel::ecs::EntityHandle<GameEntity>>>());
  }
}
