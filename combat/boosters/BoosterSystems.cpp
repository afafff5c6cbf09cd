/*
 * Carries a booster from pickup to effect through components on shared contexts. A BoosterTaken
 * flag becomes a BoosterChoose offer, whose presence sets the game state; a BoosterAdd request
 * becomes an owned entity with a Booster id and the effect components of its blueprint. The kind
 * systems react to Booster together with their own effect component and write the result to the
 * player, the chosen weapon or the enemies' rewards. When the player, weapon or stat they need is
 * absent, they leave everything unchanged. Most effects accumulate with every Apply, while the
 * money effect remembers what each enemy has already had.
 */
#include "combat/boosters/BoosterSystems.h"

#include <algorithm>
#include <limits>

#include "combat/boosters/BoosterOffer.h"
#include "combat/boosters/SCRBoosterConfig.h"
#include "combat/damage/DamageMath.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::ecs::AllOf;
using EState = GameStateComponent::EState;

BoosterTakenSystem::BoosterTakenSystem(Contexts& contexts, const SCRBoosterConfig& boosters)
    : ReactiveSystem(*contexts.game, GameMatcher::BoosterTaken().Added()),
      _contexts(contexts),
      _boosters(boosters) {}

bool BoosterTakenSystem::Filter(GameEntity*) {
  return true;
}

// The collected entities are ignored, so several pickups gathered into one pass still give a
// single offer.
void BoosterTakenSystem::Execute(const std::vector<GameEntity*>&) {
  const auto count = static_cast<int>(_boosters.allBoosters.size());
  std::vector<int> picks = DrawBoosterOffer(count, quarnel::Random::global());
  if (!picks.empty())
    _contexts.game->ReplaceBoosterChoose(std::make_shared<std::vector<int>>(std::move(picks)), 0);
  // Cleared even when no offer was made, so that the next pickup adds the flag anew and triggers
  // this system again.
  _contexts.game->isBoosterTaken(false);
}

BoosterAddSystem::BoosterAddSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.totalGame, TotalGameMatcher::BoosterAdd().Added()),
      _contexts(contexts),
      _services(services),
      _boosters(services.content->Get<SCRBoosterConfig>()) {}

bool BoosterAddSystem::Filter(TotalGameEntity* entity) {
  return entity->hasBoosterAdd();
}

void BoosterAddSystem::Execute(const std::vector<TotalGameEntity*>& entities) {
  const auto& boosters = _boosters.allBoosters;
  for (TotalGameEntity* request : entities) {
    const int id = request->boosterAdd()->id;
    // An id indexes allBoosters, so with 5 boosters 0 to 4 pass. A bad request is logged and
    // skipped, and the rest of the batch still runs.
    if (id < 0 || id >= static_cast<int>(boosters.size())) {
      quarnel::Log::Error("BoosterAddSystem: no booster has id " + std::to_string(id) + "; nothing is added");
      continue;
    }
    TotalGameEntity* owned = _contexts.totalGame->CreateEntity();
    try {
      _services.saveLoader->AddComponentsFromTemplateName(
          owned, boosters[static_cast<std::size_t>(id)].boosterAddTemplate);
    } catch (const quarnel::Error& e) {
      // Checked at load, so only a blueprint set changed since can get here: the run goes on without it.
      quarnel::Log::Error(std::string("BoosterAddSystem: ") + e.what());
      // Removes the entity whose blueprint failed to apply, so that no partly filled booster stays
      // in the context.
      owned->Destroy();
      continue;
    }
    // The id goes on last: the kind systems match Booster together with an effect component, so
    // the blueprint's components are already in place when the match completes.
    owned->ReplaceBooster(id);
  }
}

BoosterKindSystem::BoosterKindSystem(Contexts& contexts, const quarnel::ecs::Matcher& effect)
    : ReactiveSystem(*contexts.totalGame, AllOf(TotalGameMatcher::Booster(), effect).Added()),
      _contexts(contexts),
      _players(contexts.game->GetGroup(GameMatcher::Player())) {}

// Checks only what all kinds share. The effect component differs per kind, so the Apply methods
// that read it check for it themselves.
bool BoosterKindSystem::Filter(TotalGameEntity* entity) {
  return entity->hasBooster();
}

void BoosterKindSystem::Execute(const std::vector<TotalGameEntity*>& entities) {
  for (TotalGameEntity* booster : entities) Apply(*booster);
}

// Takes the first entity of the group and ignores the rest; callers must handle null when there is
// no player.
GameEntity* BoosterKindSystem::Player() {
  for (GameEntity* player : _players.GetEntities()) return player;
  return nullptr;
}

GameEntity* BoosterKindSystem::ChosenWeapon() {
  GameEntity* player = Player();
  return player && player->hasWeaponChoosen() ? Helpers::GetChoosenWeapon(player, _contexts) : nullptr;
}

// The result points into the weapon's own component, so its setters change the weapon directly. It
// is looked up for each Apply because the player may have chosen another weapon since.
IWeapon* BoosterKindSystem::ChosenWeaponStats() {
  GameEntity* weapon = ChosenWeapon();
  if (!weapon) return nullptr;
  if (weapon->hasMeleeWeapon()) return weapon->mutableMeleeWeapon();
  if (weapon->hasWeapon()) return weapon->mutableWeapon();
  return nullptr;
}

BoosterExplosSystem::BoosterExplosSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterExplosion()) {}

void BoosterExplosSystem::Apply(TotalGameEntity& booster) {
  GameEntity* player = Player();
  if (!player || !booster.hasBoosterExplosion()) return;
  const float v = booster.boosterExplosion()->value;
  // Without a Level component the level counts as 0 and x is just v. With v = 10 and level 2, x =
  // 10 + 10 * 2 * 0.3 = 16.
  const float level = _contexts.global->hasLevel() ? static_cast<float>(_contexts.global->level()->value) : 0;
  const float x = v + v * level * 0.3f;
  if (player->hasBoosterExplosion())
    player->mutableBoosterExplosion()->value += x;
  else
    player->AddBoosterExplosion(x);
}

BoosterHelperSystem::BoosterHelperSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterHelper()) {}

// Only the count accumulates: boosters of 2 and then 3 leave 5 helpers, and the second value set
// by the first booster stays as it was.
void BoosterHelperSystem::Apply(TotalGameEntity& booster) {
  GameEntity* weapon = ChosenWeapon();
  if (!weapon || !booster.hasBoosterHelper()) return;
  const int count = booster.boosterHelper()->count;
  if (weapon->hasBulletCritHelpers())
    weapon->mutableBulletCritHelpers()->count += count;
  else
    weapon->AddBulletCritHelpers(count, 0.4f);
}

BoosterVampiricSystem::BoosterVampiricSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterVampiric()) {}

// The fractions add up and do not compound: two boosters of 0.1 give 0.2.
void BoosterVampiricSystem::Apply(TotalGameEntity& booster) {
  GameEntity* weapon = ChosenWeapon();
  if (!weapon || !booster.hasBoosterVampiric()) return;
  const float v = booster.boosterVampiric()->value;
  if (weapon->hasBoosterVampiric())
    weapon->mutableBoosterVampiric()->value += v;
  else
    weapon->AddBoosterVampiric(v);
}

BoosterMoneySystem::BoosterMoneySystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterMoney()),
      _rewards(contexts.game->GetGroup(GameMatcher::EnemyReward())),
      _owned(contexts.totalGame->GetGroup(
          AllOf(TotalGameMatcher::Booster(), TotalGameMatcher::BoosterMoney()))) {
  // From here on the group calls this object back whenever a reward is added or removed, so a new
  // enemy is raised without waiting for an Apply.
  _rewards.Subscribe(this, quarnel::ecs::GroupEvent::AddedOrRemoved);
}

BoosterMoneySystem::~BoosterMoneySystem() {
  // The group holds a pointer to this observer and would otherwise call into a destroyed object.
  _rewards.Unsubscribe(this);
}

void BoosterMoneySystem::OnEntityAdded(quarnel::ecs::GroupBase& /*group*/, quarnel::ecs::Entity* entity,
                                       int /*index*/, quarnel::ecs::IComponent* /*component*/) {
  CatchUp(*static_cast<GameEntity*>(entity));
}

void BoosterMoneySystem::OnEntityRemoved(quarnel::ecs::GroupBase& /*group*/, quarnel::ecs::Entity* entity,
                                         int /*index*/, quarnel::ecs::IComponent* /*component*/) {
  // Also the first half of a replace: the new reward has had no booster yet.
  _raisedUpTo.erase(static_cast<GameEntity*>(entity));
}

// The booster passed in is not needed: CatchUp finds the missing ones in the owned group. A second
// Apply for the same booster, as at a stage start, therefore raises no reward twice.
void BoosterMoneySystem::Apply(TotalGameEntity& /*booster*/) {
  for (GameEntity* enemy : _rewards.GetEntities()) CatchUp(*enemy);
}

// Compares creation indices with the enemy's mark, applies the newer boosters in order and moves
// the mark. With a mark of 4 and owned boosters 2, 4 and 7, only 7 is applied.
void BoosterMoneySystem::CatchUp(GameEntity& enemy) {
  const auto seen = _raisedUpTo.find(&enemy);
  // An enemy without a mark gets -1, which lies below every index from 0 up, so all owned boosters
  // count as missing.
  const int newestApplied = seen == _raisedUpTo.end() ? -1 : seen->second;
  std::vector<TotalGameEntity*> missing;
  for (TotalGameEntity* booster : _owned.GetEntities())
    if (booster->creationIndex() > newestApplied) missing.push_back(booster);
  if (missing.empty()) return;
  // Order changes the result because each share is truncated before the next one is taken. A
  // reward of 9 with 0.1 then 0.5 goes 9, 9, 13; the other way round it goes 9, 13, 14. The last
  // line also relies on the newest booster standing at the end.
  std::sort(missing.begin(), missing.end(), [](const TotalGameEntity* a, const TotalGameEntity* b) {
    return a->creationIndex() < b->creationIndex();
  });
  // Changed in place on purpose: a replace would call OnEntityRemoved and OnEntityAdded, which
  // drop the mark and start CatchUp over.
  int& money = enemy.mutableEnemyReward()->money;
  for (TotalGameEntity* booster : missing) {
    // Compounded raises saturate instead of overflowing the reward.
    const long long raised = static_cast<long long>(money) +
                             TruncToInt(booster->boosterMoney()->value * static_cast<float>(money));
    money = static_cast<int>(
        std::clamp<long long>(raised, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  _raisedUpTo[&enemy] = missing.back()->creationIndex();
}

BoosterReflectSystem::BoosterReflectSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterChanceReflect()) {}

// Chances add up, so 0.2 and then 0.3 make 0.5. BulletCollisionSystem compares the sum with a
// random value on each hit.
void BoosterReflectSystem::Apply(TotalGameEntity& booster) {
  GameEntity* player = Player();
  if (!player || !booster.hasBoosterChanceReflect()) return;
  const auto* reflect = booster.boosterChanceReflect();
  if (player->hasBoosterChanceReflect())
    player->mutableBoosterChanceReflect()->value += reflect->value;
  else
    player->AddBoosterChanceReflect(reflect->value, reflect->damageCoof);
}

BoosterHealthSystem::BoosterHealthSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterHealth()) {}

void BoosterHealthSystem::Apply(TotalGameEntity& booster) {
  GameEntity* player = Player();
  if (!player || !player->hasHealth() || !booster.hasBoosterHealth()) return;
  // Taken once, before the replace, so that current and maximum health rise by the same amount. At
  // 40 of 100 with v = 0.1 the raise is 10, giving 50 of 110; a second one adds 11, giving 61 of
  // 121.
  const float raise = player->health()->maxValue * booster.boosterHealth()->value;
  player->ReplaceHealth(player->health()->value + raise, player->health()->maxValue + raise);
}

BoosterDamageSystem::BoosterDamageSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterDamage()) {}

void BoosterDamageSystem::Apply(TotalGameEntity& booster) {
  IWeapon* stats = ChosenWeaponStats();
  if (!stats || !booster.hasBoosterDamage()) return;
  // Grows from the present value, so repeated boosters compound: 100 with 0.1 twice becomes 110,
  // then 121.
  stats->Damage(stats->Damage() + stats->Damage() * booster.boosterDamage()->damage);
}

BoosterCritSystem::BoosterCritSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterCritDamage()) {}

void BoosterCritSystem::Apply(TotalGameEntity& booster) {
  IWeapon* stats = ChosenWeaponStats();
  if (!stats || !booster.hasBoosterCritDamage()) return;
  // Compounds like the damage booster: a multiplier of 2 with 0.5 becomes 3, and with another 0.5
  // it becomes 4.5.
  stats->CritDamage(stats->CritDamage() + stats->CritDamage() * booster.boosterCritDamage()->damage);
}

BoosterSkillSystem::BoosterSkillSystem(Contexts& contexts)
    : BoosterKindSystem(contexts, TotalGameMatcher::BoosterSkillCooldown()) {}

void BoosterSkillSystem::Apply(TotalGameEntity& booster) {
  GameEntity* player = Player();
  if (!player || !player->hasSkillCooldown() || !booster.hasBoosterSkillCooldown()) return;
  // A reference, so the subtraction below changes the component itself. A cooldown of 10 with 0.1
  // twice becomes 9, then 8.1; it stays positive as long as v is below 1.
  float& need = player->mutableSkillCooldown()->needCooldown;
  need -= need * booster.boosterSkillCooldown()->value;
}

BoosterChooseState::BoosterChooseState(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::BoosterChoose().AddedOrRemoved()), _contexts(contexts) {}

bool BoosterChooseState::Filter(GameEntity*) {
  return true;
}

// Adding and removing an offer both lead here, so the state follows from whether the component is
// present now, not from which event came in.
void BoosterChooseState::Execute(const std::vector<GameEntity*>& entities) {
  _contexts.game->ReplaceGameState(entities.front()->hasBoosterChoose() ? EState::Booster : EState::Game);
}
