/*
 * Runs the Global side of the player's progress: experience becomes levels, levels give points,
 * points bring a bonus offer, and a picked bonus is added to the stats. The systems work together
 * through the Level, LevelStats and Upgrade components, where adding or replacing one wakes those
 * that react to it. Three more systems copy level, difficulty and stats into the SaveController
 * records. LevelStatsSystem copies whatever offer the component holds when it runs, so a fresh
 * offer reaches the record in that pass only if GenerateNextLvlSystem ran before it.
 */
#include "meta/level/LevelSystems.h"

#include <algorithm>
#include <string>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/economy/StoreWrite.h"
#include "meta/level/Experience.h"
#include "meta/level/LevelUpRules.h"
#include "meta/level/SCRLevelUpStats.h"
#include "platform/core/Log.h"
#include "runtime/save/SaveController.h"

CalculateLevelSystem::CalculateLevelSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Level().Added()), _global(*contexts.global) {}

bool CalculateLevelSystem::Filter(GlobalEntity* entity) {
  return entity->hasLevel();
}

void CalculateLevelSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  int level = entities.front()->level()->value;
  int exp = entities.front()->level()->exp;
  // The replace wakes this system once more, but GetLevelFromExp has already looped until no level
  // can be gained, so the second pass replaces nothing and the chain ends.
  if (Experience::GetLevelFromExp(level, exp)) _global.ReplaceLevel(level, exp);
}

GenerateNextLvlSystem::GenerateNextLvlSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, {GlobalMatcher::Level().Added(), GlobalMatcher::LevelStats().Added()}),
      _global(*contexts.global) {}

bool GenerateNextLvlSystem::Filter(GlobalEntity* /*entity*/) {
  // Either trigger will do, since Execute reads the context's components and not the collected
  // entities.
  return true;
}

void GenerateNextLvlSystem::Execute(const std::vector<GlobalEntity*>& /*entities*/) {
  // Level and LevelStats may arrive in either order; whichever comes last gets past this check and
  // sets the offer.
  if (!_global.hasLevel() || !_global.hasLevelStats()) return;
  LevelStatsComponent& stats = *_global.mutableLevelStats();
  const int count = static_cast<int>(SCRLevelUpStats::Instance().levelUps.size());
  // Replacing LevelStats here would trigger this same system again, as it reacts to that component
  // being added.
  stats.setUpgrades =
      LevelUpRules::NextOffer(_global.level()->value, stats.upgrageLvl, stats.setUpgrades, count);
}

LevelUpSystem::LevelUpSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Upgrade().Added()), _global(*contexts.global) {}

bool LevelUpSystem::Filter(GlobalEntity* entity) {
  return entity->hasUpgrade();
}

void LevelUpSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  GlobalEntity* request = entities.front();
  const int id = request->upgrade()->Id;
  // Marked before the checks, so a refused request goes away as well.
  request->isDestroyEntity(true);
  if (!_global.hasLevelStats() || !_global.hasLevel()) return;
  // Works on a copy: the context's component stays untouched until ReplaceLevelStats publishes the
  // bonus, the spent point and the cleared offer together.
  LevelStatsComponent stats = *_global.levelStats();
  const auto& levelUps = SCRLevelUpStats::Instance().levelUps;
  const std::vector<int> offered = LevelUpRules::OfferIds(stats.setUpgrades);
  // NoOffer has every bit set, so OfferIds would read it as ids 0, 1 and 2; it has to be ruled out
  // separately.
  const bool onOffer = stats.setUpgrades != LevelUpRules::NoOffer &&
                       std::find(offered.begin(), offered.end(), id) != offered.end();
  if (!onOffer || id < 0 || id >= static_cast<int>(levelUps.size()) ||
      LevelUpRules::Points(_global.level()->value, stats.upgrageLvl) <= 0) {
    quarnel::Log::Warning("level-up bonus " + std::to_string(id) + " is not on offer; no point spent");
    return;
  }
  if (!LevelUpRules::Apply(stats, levelUps[static_cast<std::size_t>(id)])) {
    quarnel::Log::Warning("level-up bonus " + std::to_string(id) + " has an unknown type; no point spent");
    return;
  }
  // Clearing the offer lets GenerateNextLvlSystem draw another while points remain: at level 5
  // with upgrageLvl 3, the pick makes it 4, which leaves one point and leads to a new offer.
  _global.ReplaceLevelStats(stats.bonusDmg, stats.bonusCritDmg, stats.bonusLootEarn, stats.bonusHealth,
                            stats.bonusSkill, stats.bonusSpeed, stats.upgrageLvl + 1, LevelUpRules::NoOffer);
  // A point spent is written as a purchase is, once the records hold it.
  StoreWrite::Touch();
}

LevelSystem::LevelSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Level().Added()) {}

bool LevelSystem::Filter(GlobalEntity* entity) {
  return entity->hasLevel();
}

void LevelSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  auto& progress = SaveController::Instance().GameProgress;
  progress.level = entities.front()->level()->value;
  progress.exp = entities.front()->level()->exp;
}

DifficultySystem::DifficultySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Difficult().Added()) {}

bool DifficultySystem::Filter(GlobalEntity* entity) {
  return entity->hasDifficult();
}

void DifficultySystem::Execute(const std::vector<GlobalEntity*>& entities) {
  // With several entities in one run, the last one's value stays in the record.
  for (GlobalEntity* entity : entities)
    SaveController::Instance().GameProgress.stagePassed = entity->difficult()->difficulty;
}

LevelStatsSystem::LevelStatsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::LevelStats().Added()) {}

bool LevelStatsSystem::Filter(GlobalEntity* entity) {
  return entity->hasLevelStats();
}

void LevelStatsSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  const LevelStatsComponent& stats = *entities.front()->levelStats();
  auto& record = SaveController::Instance().LvlProgress;
  record.bonusDmg = stats.bonusDmg;
  record.bonusCritDmg = stats.bonusCritDmg;
  record.bonusLootEarn = stats.bonusLootEarn;
  record.bonusHealth = stats.bonusHealth;
  record.bonusSkill = stats.bonusSkill;
  record.bonusSpeed = stats.bonusSpeed;
  record.upgradeLvl = stats.upgrageLvl;
  record.lvlNextUpg = stats.setUpgrades;
}
