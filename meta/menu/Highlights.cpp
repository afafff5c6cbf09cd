/*
 * Decides when menu badges are lit. A badge registers itself as a listener on its own Global
 * entity; the callbacks ignore the values they get and just call StateActivate, while CheckActive
 * reads the Global context anew and answers false if a component it needs is missing.
 */
#include "meta/menu/Highlights.h"

#include "data/EngineContexts.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/dailies/DailyRules.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "platform/engine/SceneObject.h"

// The handle gives null before first use and after the entity is destroyed, so both cases fall
// through to a new one; repeated calls share the live entity.
GlobalEntity* MenuHighlight::ListenerEntity() {
  if (GlobalEntity* live = _global.get()) return live;
  GlobalEntity* entity = ContextsOf(object().engine()).global->CreateEntity();
  _global = entity;
  return entity;
}

// The listener components point at this badge, so the entity that carries them must not outlive
// it.
void MenuHighlight::OnDestroy() {
  if (GlobalEntity* live = _global.get()) live->Destroy();
}

void ShopHighlight::AddListeners() {
  ListenerEntity()->AddAnyShopListener(this);
}

bool ShopHighlight::CheckActive() {
  GlobalContext& global = *ContextsOf(object().engine()).global;
  return global.hasShop() && global.shop()->purchasedFree > 0;
}

void ShopHighlight::OnAnyShop(GlobalEntity*, const std::string&, int, const ShopComponent::WeaponShop&,
                              const std::shared_ptr<std::vector<ShopComponent::WeaponShop>>&,
                              const std::shared_ptr<std::vector<ShopComponent::MoneyShop>>&,
                              const std::shared_ptr<std::vector<ShopComponent::MoneyShop>>&,
                              const std::shared_ptr<std::vector<ShopComponent::MoneyShop>>&) {
  StateActivate();
}

// CheckActive compares two components, so a change of either has to wake the badge.
void LvlUpHighlight::AddListeners() {
  GlobalEntity* listener = ListenerEntity();
  listener->AddAnyLevelListener(this);
  listener->AddAnyLevelStatsListener(this);
}

bool LvlUpHighlight::CheckActive() {
  GlobalContext& global = *ContextsOf(object().engine()).global;
  // At level 5, an upgrageLvl of 3 lights the badge and one of 5 does not.
  return global.hasLevel() && global.hasLevelStats() &&
         global.levelStats()->upgrageLvl < global.level()->value;
}

void LvlUpHighlight::OnAnyLevel(GlobalEntity*, int, int) {
  StateActivate();
}

void LvlUpHighlight::OnAnyLevelStats(GlobalEntity*, double, double, double, double, double, double, int,
                                     int) {
  StateActivate();
}

void DailyHighlight::AddListeners() {
  ListenerEntity()->AddAnyDailyTaskListener(this);
}

bool DailyHighlight::CheckActive() {
  GlobalContext& global = *ContextsOf(object().engine()).global;
  if (!global.hasDailyTask()) return false;
  const DailyTaskComponent& daily = *global.dailyTask();
  const DailyRules::Day day{daily.prevDate, daily.dailies, daily.takenRew};
  const SCRDailyTasks& config = SCRDailyTasks::Instance();
  // One hit is enough: the search stops at the first claimable task and turns to the rewards only
  // if there is none.
  for (std::size_t i = 0; i < config.tasks.size(); ++i)
    if (DailyRules::CanClaimTask(config, day, static_cast<int>(i))) return true;
  for (std::size_t j = 0; j < config.rewards.size(); ++j)
    if (DailyRules::CanTakeReward(config, day, static_cast<int>(j))) return true;
  return false;
}

void DailyHighlight::OnAnyDailyTask(GlobalEntity*, const std::string&,
                                    const std::shared_ptr<std::vector<DailyObj>>&,
                                    const std::shared_ptr<std::vector<bool>>&) {
  StateActivate();
}
