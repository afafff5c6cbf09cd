/*
 * Counts game events towards the daily tasks and publishes the day so that it is saved. Initialize
 * restores or renews the day, then links five group observers to the tasks; a matching event
 * raises a task's value and replaces the DailyTask component. That replacement triggers
 * DailySaveSystem, which writes the day to the save record. DailyClaims marks tasks and rewards as
 * taken along the same path.
 */
#include "meta/dailies/DailySystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/ChestSystems.h"
#include "meta/dailies/DailyRules.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "runtime/core/Services.h"
#include "runtime/save/SaveController.h"

void DailyObserver::Observe(quarnel::ecs::GroupBase& group) {
  // Ends an earlier subscription first, so the observer follows one group at a time and Stop can
  // release it.
  Stop();
  _group = &group;
  group.Subscribe(this, quarnel::ecs::GroupEvent::Added);
}

void DailyObserver::Stop() {
  if (_group) _group->Unsubscribe(this);
  _group = nullptr;
}

void DailyObserver::OnEntityAdded(quarnel::ecs::GroupBase& /*group*/, quarnel::ecs::Entity* /*entity*/,
                                  int /*index*/, quarnel::ecs::IComponent* component) {
  const int amount = _condition ? _condition(component) : 1;
  for (const auto& action : completeAction) action(amount);
}

namespace {
int CountsPickUp(quarnel::ecs::IComponent* component) {
  const auto* reward = dynamic_cast<const CollectedRewardComponent*>(component);
  return reward && reward->id != -1 ? 1 : 0;
}

DailyRules::Day DayOf(GlobalContext& global) {
  const DailyTaskComponent& daily = *global.dailyTask();
  return {daily.prevDate, daily.dailies, daily.takenRew};
}

void ReplaceWithItself(GlobalContext& global) {
  const DailyTaskComponent& daily = *global.dailyTask();
  // The lists were edited in place through shared pointers, which the group cannot notice;
  // replacing the component with the same pointers is what reports the change.
  global.ReplaceDailyTask(daily.prevDate, daily.dailies, daily.takenRew);
}
}  // namespace

// A slot's position is what a task's observeValue refers to, so this order must match the groups
// linked in Initialize. Slot 2 alone has a condition, since not every collected reward counts.
DailyTaskSystem::DailyTaskSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _device(services.engine->device()),
      _observeSystem{DailyObserver(), DailyObserver(), DailyObserver(CountsPickUp), DailyObserver(),
                     DailyObserver()} {}

DailyTaskSystem::~DailyTaskSystem() {
  TearDown();
}

void DailyTaskSystem::Initialize() {
  const SCRDailyTasks& config = SCRDailyTasks::Instance();
  auto& record = SaveController::Instance().Dailies;
  const DailyRules::Day day =
      DailyRules::StartDay({record.prevDate, record.dailies, record.rewardsTaken}, _device.utcDate(), config);
  GlobalContext& global = *_contexts.global;
  global.SetDailyTask(day.prevDate, day.dailies, day.takenRew);
  _observeSystem[0].Observe(_contexts.game->GetGroup(GameMatcher::DeadEnemy()));
  _observeSystem[1].Observe(_contexts.ui->GetGroup(UiMatcher::CraftBuildComplete()));
  _observeSystem[2].Observe(_contexts.game->GetGroup(GameMatcher::CollectedReward()));
  _observeSystem[3].Observe(_contexts.game->GetGroup(GameMatcher::FinishStage()));
  _observeSystem[4].Observe(global.GetGroup(GlobalMatcher::BoughtShop()));
  for (std::size_t i = 0; i < config.tasks.size(); ++i) {
    // Several tasks may share one observer, each with its own action; observeValue must be 0 to 4.
    _observeSystem[static_cast<std::size_t>(config.tasks[i].observeValue)].completeAction.push_back(
        [&global, i](int amount) {
          // The subscriptions last until TearDown, so an event may arrive when the component is
          // gone.
          if (!global.hasDailyTask()) return;
          (*global.dailyTask()->dailies)[i].value += amount;
          ReplaceWithItself(global);
        });
  }
}

void DailyTaskSystem::TearDown() {
  for (DailyObserver& observer : _observeSystem) {
    // The groups were given pointers to these observers, so they must unsubscribe before being
    // destroyed. A second call, as from the destructor after an explicit TearDown, finds nothing
    // left to do.
    observer.Stop();
    observer.completeAction.clear();
  }
}

DailySaveSystem::DailySaveSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::DailyTask().Added()) {}

bool DailySaveSystem::Filter(GlobalEntity* entity) {
  return entity->hasDailyTask();
}

void DailySaveSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  // The context holds a single DailyTask, so the first entity is enough.
  const DailyTaskComponent& daily = *entities.front()->dailyTask();
  auto& record = SaveController::Instance().Dailies;
  record.prevDate = daily.prevDate;
  record.dailies = daily.dailies;
  record.rewardsTaken = daily.takenRew;
}

namespace DailyClaims {
bool TaskComplete(GlobalContext& global, const SCRDailyTasks& config, int task) {
  if (!global.hasDailyTask() || !DailyRules::CanClaimTask(config, DayOf(global), task)) return false;
  (*global.dailyTask()->dailies)[static_cast<std::size_t>(task)].taken = true;
  ReplaceWithItself(global);
  return true;
}

bool RewardTaken(GlobalContext& global, const SCRDailyTasks& config, int reward) {
  if (!global.hasDailyTask() || !DailyRules::CanTakeReward(config, DayOf(global), reward)) return false;
  (*global.dailyTask()->takenRew)[static_cast<std::size_t>(reward)] = true;
  // The reward is marked and published before it is paid, so asking for it again is refused.
  ReplaceWithItself(global);
  const int type = config.rewards[static_cast<std::size_t>(reward)].typeReward;
  // Type 0 adds 500 coins, so 120 becomes 620; types 1 and 2 request chests 0 and 1 below.
  if (type == 0 && global.hasMoney()) global.ReplaceMoney(global.money()->Value() + DailyRules::RewardCoins);
  if (const int chest = DailyRules::RewardChest(type); chest >= 0) ChestRequests::Request(chest);
  return true;
}
}  // namespace DailyClaims
