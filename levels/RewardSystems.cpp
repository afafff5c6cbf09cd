/*
 * Carries a kill's reward from the enemy to the run's totals through a chain of systems that hand
 * work on by adding components. Registration fixes the drop on the enemy, a final death (typeDeath
 * 0) copies it into separate loot and experience entities, and the loot becomes thrown pickups. A
 * pickup lies for a while, is marked for collection, flies to the player and is booked; a health
 * pack goes on as a heal request. Waiting and flight share the pickup's Time component, which is
 * set back to zero between them.
 */
#include "levels/RewardSystems.h"

#include <algorithm>
#include <cmath>

#include "ai/config/SCREnemiesConfig.h"
#include "ai/core/EnemiesType.h"
#include "combat/CastHits.h"
#include "combat/config/SCRWeapons.h"
#include "combat/damage/DamageMath.h"
#include "combat/weapon/WeaponLevel.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "levels/RewardRules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"
#include "runtime/transform/ChildParentExtensions.h"

using quarnel::ecs::AllOf;

namespace quarnel::levels {

namespace {

// Callers check the result for null, so a pass without a player still handles its entities where
// it can.
GameEntity* ThePlayer(Contexts& contexts) {
  return contexts.game->GetGroup(GameMatcher::Player()).GetSingleEntity();
}

DropCatalogue WeaponCatalogue() {
  DropCatalogue catalogue;
  // Copies just the three fields a drop needs, which keeps AddRewardEnemy independent of the
  // weapon list.
  catalogue.weaponsRare = [](int rarity, int hero) {
    std::vector<DropCatalogue::Candidate> candidates;
    for (const SCRWeapon* w : SCRWeapons::Instance().WeaponsRare(rarity, hero))
      candidates.push_back({w->id, w->avgDamage, w->rarity});
    return candidates;
  };
  catalogue.randomLevel = RandomWeaponLevel;
  return catalogue;
}

DropRolls EngineRolls() {
  // The float and the int lambda pick different overloads of Range. The index draw must leave out
  // count itself, because AddRewardEnemy uses the result directly as a position in its candidates.
  return {[](float a, float b) { return Random::global().Range(a, b); },
          [](int count) { return Random::global().Range(0, count); }};
}

// A new entity bound to `object` that follows `carrier` and goes with it.
void AttachFollower(Contexts& contexts, Services& services, GameEntity* carrier, SceneObject& object) {
  GameEntity* follower = contexts.game->CreateEntity();
  services.view->RegisterView(follower, object);
  ChildParentExtensions::SetParentPositions(follower, carrier, Vector3{0, 0, 0});
  // The list is made at the first follower and shared by later ones: a weapon pickup attaches its
  // model first and its loot effect second.
  if (!carrier->hasAttachEntities()) carrier->AddAttachEntities(std::make_shared<std::vector<int>>());
  // Followers are recorded by id, not by pointer, so one without an id still follows the carrier
  // but is not in this list.
  if (follower->hasId()) carrier->attachEntities()->entities->push_back(follower->id()->value);
}

}  // namespace

RegisterEnemySystem::RegisterEnemySystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::WeaponChoosen(), GameMatcher::RegisterEnemy()).Added()),
      _contexts(contexts),
      _services(services) {}

// Checks both components again, since one may have been removed between the trigger and this pass.
bool RegisterEnemySystem::Filter(GameEntity* entity) {
  return entity->hasWeaponChoosen() && entity->hasRegisterEnemy();
}

void RegisterEnemySystem::Execute(const std::vector<GameEntity*>& entities) {
  auto& global = *_contexts.global;
  // The run-wide inputs are read once for the whole batch. Missing ones fall back to no loot
  // bonus, hero 0 and level 1.
  const double lootBonus = global.hasLevelStats() ? global.levelStats()->bonusLootEarn : 0.0;
  const int hero = global.hasChoosenHero() ? global.choosenHero()->choosenHero : 0;
  const int playerLevel = global.hasLevel() ? global.level()->value : 1;
  for (GameEntity* enemy : entities) {
    const RegisterEnemyComponent& record = *enemy->registerEnemy();
    // The weapon is looked up by id and may be gone. Its stats are then skipped, but the enemy
    // still gets its type, blueprints and reward.
    GameEntity* weapon =
        ContextsExtensions::GetEntityWithId(_contexts.game, enemy->weaponChoosen()->choosenWeapon);
    if (weapon && record.enemyWeapon)
      record.enemyWeapon->SetWeaponEntity(_contexts, enemy, weapon, *_services.saveLoader,
                                          record.damageMultiplier);
    EnemiesType::SetEnemyType(enemy, record.type);
    if (record.blueprints)
      for (const std::string& name : *record.blueprints)
        _services.saveLoader->AddComponentsFromTemplateName(enemy, name);
    // Without a drop table the drop stays empty, yet EnemyReward is still set below, so the enemy
    // gives its experience when it dies.
    DropDecision drop;
    if (record.dropRate)
      drop = AddRewardEnemy(*record.dropRate, lootBonus, hero, playerLevel, EngineRolls(), WeaponCatalogue());
    // Only the money is multiplied, and before it is stored: a drop of 10 becomes 40, while
    // weapons and experience stay as they are.
    if (_contexts.totalGame->isDeathMatch()) drop.money *= 4;
    enemy->ReplaceEnemyReward(drop.money, record.rewardExp,
                              std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(drop.weapons));
  }
}

RegisterEnemyCharSystem::RegisterEnemyCharSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::RegisterEnemy(), GameMatcher::Character()).Added()) {}

bool RegisterEnemyCharSystem::Filter(GameEntity* entity) {
  return entity->hasRegisterEnemy() && entity->hasCharacter();
}

void RegisterEnemyCharSystem::Execute(const std::vector<GameEntity*>& entities) {
  // The speed is multiplied in place, so a factor of 1 keeps the model's speed and 0.5 halves it.
  // Handling the same enemy twice would apply the factor twice.
  for (GameEntity* enemy : entities)
    enemy->mutableCharacter()->moveSpeed *= enemy->registerEnemy()->speedChar;
}

EnemySpawnRewardSystem::EnemySpawnRewardSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Dead(), GameMatcher::EnemyReward()).Added()),
      _contexts(contexts) {}

// Deaths with another typeDeath pay nothing here, so an enemy that dies in two stages is rewarded
// at the last one.
bool EnemySpawnRewardSystem::Filter(GameEntity* entity) {
  return entity->hasDead() && entity->hasEnemyReward() && entity->dead()->typeDeath == 0;
}

void EnemySpawnRewardSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* enemy : entities) {
    const EnemyRewardComponent& reward = *enemy->enemyReward();
    const Vector3 at = enemy->hasPosition() ? enemy->position()->Value() : Vector3{};
    // Loot and experience go on separate entities because different systems consume them. The
    // weapon list is handed over as the enemy's shared pointer, so no weapon is copied here.
    _contexts.game->CreateEntity()->AddReward(at, reward.money, reward.weapons);
    _contexts.game->CreateEntity()->AddRewardExp(reward.exp);
  }
}

DeadEnemySystem::DeadEnemySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::Dead().Added()), _contexts(contexts) {}

// The player's own death is left out, so the notice counts other entities only. Unlike
// EnemiesKilledSystem, this filter does not ask for AI.
bool DeadEnemySystem::Filter(GameEntity* entity) {
  return entity->hasDead() && entity->dead()->typeDeath == 0 && !entity->isPlayer();
}

void DeadEnemySystem::Execute(const std::vector<GameEntity*>& entities) {
  _contexts.game->ReplaceDeadEnemy(static_cast<int>(entities.size()));
}

// Marks the notice for destruction after the pass, so a count does not linger into passes in which
// nothing died.
void DeadEnemySystem::Cleanup() {
  if (GameEntity* notice = _contexts.game->deadEnemyEntity()) notice->isDestroyEntity(true);
}

ExpRewardSystem::ExpRewardSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::RewardExp().Added()), _contexts(contexts) {}

void ExpRewardSystem::Execute(const std::vector<GameEntity*>& entities) {
  auto& run = *_contexts.totalGame;
  for (GameEntity* entity : entities) {
    // The total is read again for each entity, so rewards in one pass add up: from 5, rewards of
    // 10 and 15 lead to 15 and then 30.
    const int before = run.hasCollectedExp() ? run.collectedExp()->exp : 0;
    run.ReplaceCollectedExp(before + entity->rewardExp()->rewardExp);
    entity->isDestroyEntity(true);
  }
}

EnemiesKilledSystem::EnemiesKilledSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Dead(), GameMatcher::AI()).Added()),
      _contexts(contexts) {}

// An existing count is kept, which lets it run on when the systems are initialized again during a
// run. Execute reads the component without a check and relies on this call coming first.
void EnemiesKilledSystem::Initialize() {
  if (!_contexts.totalGame->hasEnemiesKilled()) _contexts.totalGame->SetEnemiesKilled(0);
}

bool EnemiesKilledSystem::Filter(GameEntity* entity) {
  // A suicide enemy's Dead comes twice (1, then 0): it is counted at the final one only.
  return entity->hasDead() && entity->hasAI() && entity->dead()->typeDeath == 0;
}

void EnemiesKilledSystem::Execute(const std::vector<GameEntity*>& entities) {
  auto& run = *_contexts.totalGame;
  for (std::size_t i = 0; i < entities.size(); ++i) run.ReplaceEnemiesKilled(run.enemiesKilled()->value + 1);
}

RewardSystem::RewardSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::Reward().Added()),
      _contexts(contexts),
      _services(services) {}

void RewardSystem::Execute(const std::vector<GameEntity*>& entities) {
  GameEntity* player = ThePlayer(_contexts);
  for (GameEntity* entity : entities) {
    const RewardComponent& reward = *entity->reward();
    // Each coin becomes its own pickup, and the coin values add up to the drop's money. With no
    // money the list is empty and no coin appears.
    for (int coin : SplitCoins(reward.money))
      LoadMoneyObj(_contexts, _services, COINID, coin, reward.vector, 0);
    // A weapon's pickup value is its damage as a whole number; AllRewardsSystem turns it back into
    // the weapon's damage on arrival.
    if (reward.weapon)
      for (const auto& weapon : *reward.weapon)
        LoadMoneyObj(_contexts, _services, weapon.id, TruncToInt(weapon.damage), reward.vector, weapon.level);
    // The player's health is read when the loot appears, not when the enemy was registered, so the
    // chance follows the current need. Without a player or health it is 0.
    const float chance = player && player->hasHealth()
                             ? HealthDropChance(player->health()->value, player->health()->maxValue)
                             : 0.0f;
    // The comparison is strict, so a chance of 0 drops nothing even if the draw is 0. A health
    // pack's value is a percentage of the player's maximum health, not a number of points.
    if (chance > Random::global().Value())
      LoadMoneyObj(_contexts, _services, HEALTHID, VALUEADDHEALTH, reward.vector, 0);
  }
}

// First chooses the model and effect by id, then builds a carrier that holds the reward data and
// the physics, and hangs the model and effect on it as followers. Coins leave effect null and get
// none.
void LoadMoneyObj(Contexts& contexts, Services& services, int id, int value, Vector3 position, int level) {
  SceneObject* model = nullptr;
  const char* effect = nullptr;
  if (id == HEALTHID) {
    model = &services.pool->GetObject(RewardSystem::HEALTHLINK, position, Quaternion::identity());
    effect = RewardSystem::EFFECTHEALTH;
  } else if (id == COINID) {
    model = &services.pool->GetObject(RewardSystem::MONEYLINK, position, Quaternion::identity());
  } else {
    const SCRWeapon* weapon = SCRWeapons::Instance().Find(id);
    // The catalogue names models under "Weapons/"; an explicit template path wins.
    const ObjectTemplate* source =
        weapon ? services.engine->resources().LoadTemplate(weapon->obj.empty() ? "Weapons/" + weapon->objPath
                                                                               : weapon->obj)
               : nullptr;
    // This check comes before the carrier is made, so a weapon without a usable model leaves no
    // half-built pickup behind.
    if (!source) {
      Log::Error("rewards: weapon " + std::to_string(id) +
                 (weapon ? " has no model" : " is not in the weapon list") + "; its pickup is skipped");
      return;
    }
    model = &Objects::Instantiate(*source, position, Quaternion::identity());
    // Clamping keeps the index inside the three effects: a rarity of 5 uses the last one and -1
    // the first.
    effect = RewardSystem::EFFECTLOOT[static_cast<std::size_t>(std::clamp(weapon->rarity, 0, 2))];
  }

  SceneObject& carrierObject =
      services.pool->GetObject(RewardSystem::LOOTLINK, position, Quaternion::identity());
  // CollectRewardSystem finds pickups by this layer and moves taken ones off it, so a carrier from
  // the pool has to be put back on it here.
  carrierObject.SetLayer(services.engine->layers().NameToLayer("Reward"));
  carrierObject.transform().SetPosition(position);
  GameEntity* carrier = contexts.game->CreateEntity();
  services.view->RegisterView(carrier, carrierObject);
  carrier->AddRewardObj(id, value, level);
  // Starts the pickup's age, which must reach 2 before CollectRewardSystem takes it.
  carrier->AddTime(0);

  AttachFollower(contexts, services, carrier, *model);

  // The flat draw is spread over x and z with a fixed upward part: (0.6, -0.8) gives a velocity
  // change of (3, 5, -4).
  const Vector2 throwDir = Random::global().InsideUnitCircle();
  if (carrier->hasRigidbody() && carrier->rigidbody()->rigid) {
    physics::Rigidbody& body = *carrier->rigidbody()->rigid;
    // Collection makes the body kinematic, and a kinematic body does not respond to a velocity
    // change, so this must be cleared before the throw.
    body.isKinematic = false;
    body.AddVelocityChange(Vector3{5 * throwDir.x, 5, 5 * throwDir.y});
  } else {
    Log::Error(std::string(RewardSystem::LOOTLINK) +
               ": the carrier has no rigid body; the pickup is not thrown");
  }
  if (effect)
    AttachFollower(contexts, services, carrier,
                   services.pool->GetObject(effect, position, Quaternion::identity()));
}

CollectRewardSystem::CollectRewardSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _rewardMask(static_cast<int>(services.engine->layers().GetMask({"Reward"}))),
      _waterLayer(services.engine->layers().NameToLayer("Water")) {}

// Does nothing until the player has a scene object, because each pickup taken is given that
// object's transform as its target.
void CollectRewardSystem::Execute() {
  GameEntity* player = ThePlayer(_contexts);
  if (!player || !player->hasView() || !player->view()->view || !player->view()->view->Go()) return;
  Transform& target = player->view()->view->Go()->transform();
  // The result array has 20 places, so one pass handles at most 20 hits. Taken pickups leave the
  // searched layer and so free places for others in later passes.
  const int count =
      _services.physics->SphereCast(Helpers::Position(player), Vector3{1, 0, 0}, 6, _hits, _rewardMask);
  for (int i = 0; i < count; ++i) {
    GameEntity* pickup = HitEntity(_hits[static_cast<std::size_t>(i)]);
    // A hit may belong to no entity or to something that is no pickup. The CollectReward check
    // keeps a pickup already in flight from being started again.
    if (!pickup || !pickup->hasTime() || !pickup->hasRewardObj() || pickup->hasCollectReward()) continue;
    if (pickup->time()->value < 2) continue;
    // The pickup stores a plain pointer to the player's transform and does not own it, so the
    // transform has to outlive the flight.
    pickup->AddCollectReward(&target);
    // From here Time measures the flight, and RewardToPlayerSystem takes its speed from it.
    // Without the reset a pickup that had lain for long would start at full speed.
    pickup->ReplaceTime(0);
    if (IView* view = pickup->hasView() ? pickup->view()->view : nullptr)
      if (SceneObject* object = view->Go()) object->SetLayer(_waterLayer);
    // Stops gravity and collisions from moving the body while RewardToPlayerSystem sets its
    // position directly.
    if (pickup->hasRigidbody() && pickup->rigidbody()->rigid) pickup->rigidbody()->rigid->isKinematic = true;
  }
}

RewardToPlayerSystem::RewardToPlayerSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(
          AllOf(GameMatcher::CollectReward(), GameMatcher::Time(), GameMatcher::RewardObj())
              .NoneOf(GameMatcher::CollectedReward()))) {}

void RewardToPlayerSystem::Execute() {
  // Goes through a separate buffer because adding CollectedReward takes a pickup out of the group
  // during the loop. For the same reason an arrived pickup is not moved or booked again.
  for (GameEntity* pickup : _group.GetEntities(_buffer)) {
    Transform* target = pickup->collectReward()->t;
    IView* view = pickup->hasView() ? pickup->view()->view : nullptr;
    if (!target || !view) continue;
    const Vector3 to = target->position();
    // The rate climbs from 6 to 20 over the first three units of Time and then stays there: at 1.5
    // it is 6 + 14 * 0.5 = 13.
    const float s = 6 + (20 - 6) * std::clamp(pickup->time()->value / 3, 0.0f, 1.0f);
    const Vector3 from = view->Position();
    // Covers a share of the remaining distance: a rate of 13 with a frame of 0.02 closes 26
    // percent of it. The clamp makes a very long frame end at the target instead of beyond it.
    const Vector3 now = from + (to - from) * std::clamp(s * Time::deltaTime(), 0.0f, 1.0f);
    view->Position(now);
    const Vector3 left = to - now;
    // Compares squared lengths, which saves a square root. The distance is the one left after this
    // frame's move, so a pickup can arrive in the frame that brings it close.
    if (left.x * left.x + left.y * left.y + left.z * left.z < SQRDIST) {
      const RewardObjComponent& reward = *pickup->rewardObj();
      pickup->AddCollectedReward(reward.rewardId, reward.value, reward.level);
    }
  }
}

AllRewardsSystem::AllRewardsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::CollectedReward().Added()), _contexts(contexts) {}

// Fills in only what is missing, so totals already collected in the run and its current location
// survive another initialization.
void AllRewardsSystem::Initialize() {
  auto& run = *_contexts.totalGame;
  if (!run.hasAllRewards())
    run.SetAllRewards(0, 0, std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>());
  if (!run.hasCollectedExp()) run.SetCollectedExp(0);
  if (!run.hasLocation()) run.SetLocation(1, 1);
}

void AllRewardsSystem::Execute(const std::vector<GameEntity*>& entities) {
  auto& run = *_contexts.totalGame;
  // Covers totals that were removed since initialization or never set up; the reference taken
  // below needs the component to exist.
  if (!run.hasAllRewards()) Initialize();
  AllRewardsComponent& rewards = *run.mutableAllRewards();
  if (!rewards.weapons) rewards.weapons = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>();
  GameEntity* player = ThePlayer(_contexts);
  for (GameEntity* pickup : entities) {
    const CollectedRewardComponent& got = *pickup->collectedReward();
    if (got.id == HEALTHID) {
      // Turns the percentage into points and drops the fraction: 10 percent of a maximum of 155 is
      // 15.5, which heals 15. Without a player to heal, the pack is still used up.
      if (player && player->hasId() && player->hasHealth())
        _contexts.game->CreateEntity()->AddHealthBoost(
            player->id()->value,
            static_cast<int>(static_cast<float>(got.value) / 100.0f * player->health()->maxValue));
    } else if (got.id == COINID) {
      rewards.collected += got.value;
    } else {
      SaveControllerRecords::WeaponObj weapon;
      // The number is the weapon's position in the run's list, taken before it is added: the first
      // weapon gets 0, the next 1.
      weapon.primaryId = static_cast<int>(rewards.weapons->size());
      weapon.id = got.id;
      weapon.damage = static_cast<float>(got.value);
      weapon.level = got.level;
      rewards.weapons->push_back(weapon);
    }
    pickup->isDestroyEntity(true);
  }
  // The totals above were changed in place; replacing the component with the same values is what
  // announces the change to its listeners.
  run.ReplaceAllRewards(rewards.collected, rewards.crystals, rewards.weapons);
}

RewardHealthSystem::RewardHealthSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::HealthBoost().Added()), _contexts(contexts) {}

void RewardHealthSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* request : entities) {
    // Works on a copy, so the values do not depend on the request once it is marked for
    // destruction.
    const HealthBoostComponent boost = *request->healthBoost();
    // Marked before the target is checked, so a request whose target is gone or has no health is
    // still removed.
    request->isDestroyEntity(true);
    GameEntity* target = ContextsExtensions::GetEntityWithId(_contexts.game, boost.to);
    if (!target || !target->hasHealth()) continue;
    const HealthComponent health = *target->health();
    // The sum is capped at the maximum: 95 plus 10 with a maximum of 100 gives 100. The copy taken
    // above supplies both arguments while the component is being replaced.
    target->ReplaceHealth(std::min(health.value + static_cast<float>(boost.healthBoost), health.maxValue),
                          health.maxValue);
    GameEntity* effect = _contexts.game->CreateEntity();
    effect->AddLoadAsset(EFFECTPATH, target->hasPosition() ? target->position()->Value() : Vector3{},
                         Quaternion::identity(), nullptr);
    // The effect is tied to the target with no offset, so it moves along with the healed entity
    // instead of staying where the heal happened.
    ChildParentExtensions::SetParentPositions(effect, target, Vector3{0, 0, 0});
  }
}

}  // namespace quarnel::levels
