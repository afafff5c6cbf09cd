/*
 * Carries a chest from request to payout through components on the Global context.
 * GenerateRandomChest queues requests and rolls one at a time into RewardChest; RewardChestSystem
 * pays it out and removes it, which lets the next request through. ChestProgressSystem copies the
 * changed luck into the save data. The queue is shared by the whole process, so requests can also
 * come from code that holds no context.
 */
#include "meta/chests/ChestSystems.h"

#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/ChestRoll.h"
#include "meta/chests/SCRChests.h"
#include "meta/economy/StoreWrite.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "runtime/save/SaveController.h"

namespace {
std::deque<int>& Queue() {
  // A function-local static is built on first use, so a request made during static initialisation
  // still finds a queue.
  static std::deque<int> queue;
  return queue;
}
}  // namespace

void ChestRequests::Request(int kind) {
  Queue().push_back(kind);
}

bool ChestRequests::empty() {
  return Queue().empty();
}

// Call only after empty() has returned false: front() on an empty deque is undefined.
int ChestRequests::Pop() {
  const int kind = Queue().front();
  Queue().pop_front();
  return kind;
}

void ChestRequests::Clear() {
  Queue().clear();
}

GenerateRandomChest::GenerateRandomChest(Contexts& contexts)
    : _global(*contexts.global),
      _collector(contexts.global->CreateCollector({GlobalMatcher::Lootbox().Added()})) {
  // A new Global tree is a new game: requests of an earlier one are void.
  ChestRequests::Clear();
}

void GenerateRandomChest::Execute() {
  // Lootbox components become queue entries before the early return below, so requests arriving
  // while a reward is pending wait instead of being lost. The component is checked again because
  // it may have been removed since it was collected.
  for (GlobalEntity* entity : _collector->collectedEntities())
    if (entity->hasLootbox()) ChestRequests::Request(entity->lootbox()->lootBox);
  _collector->ClearCollectedEntities();
  if (ChestRequests::empty() || _global.hasRewardChest() || !_global.hasChestProgress()) return;
  const int kind = ChestRequests::Pop();
  if (_global.hasLootbox()) {
    _global.mutableLootbox()->lootBox = kind;
  } else {
    _global.SetLootbox(kind);
    // Setting the component is itself an addition that the collector watches; without this clear,
    // the chest being opened would be queued again on the next run.
    _collector->ClearCollectedEntities();
  }
  auto& luck = _global.mutableChestProgress()->allElements;
  // The reference points at the component's own pointer, so the new list is stored there and
  // Roll's luck changes land in it.
  if (!luck) luck = std::make_shared<std::vector<ChestRoll::ChestRand>>();
  const int hero = _global.hasChoosenHero() ? _global.choosenHero()->choosenHero : 0;
  const int level = _global.hasLevel() ? _global.level()->value : 1;
  ChestRoll::Contents contents;
  try {
    contents = ChestRoll::Roll(SCRChests::Instance(), kind, *luck, hero, level, SCRWeapons::Instance());
  } catch (const quarnel::Error& error) {
    // An unknown kind or a pack without a drawable weapon: this request is dropped, the others stay.
    quarnel::Log::Exception(error, "GenerateRandomChest");
    return;
  }
  _global.SetRewardChest(contents.coins, std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(
                                             std::move(contents.weapons)));
  // Sets the same list again, because Roll changed it in place and ChestProgressSystem reacts to
  // the component being set, not to its contents.
  _global.ReplaceChestProgress(luck);
}

ChestProgressSystem::ChestProgressSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::ChestProgress().Added()) {}

bool ChestProgressSystem::Filter(GlobalEntity* entity) {
  return entity->hasChestProgress();
}

void ChestProgressSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  // The save record shares the list with the component rather than holding a separate copy.
  SaveController::Instance().Chest.rand = entities.front()->chestProgress()->allElements;
  StoreWrite::Request();
}

RewardChestSystem::RewardChestSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::RewardChest().Added()), _global(*contexts.global) {}

bool RewardChestSystem::Filter(GlobalEntity* entity) {
  return entity->hasRewardChest();
}

void RewardChestSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  // A copy of the component, so the payout does not depend on the entity keeping it while other
  // components are changed.
  const RewardChestComponent reward = *entities.front()->rewardChest();
  if (_global.hasMoney()) _global.ReplaceMoney(_global.money()->Value() + reward.money);
  SCRWeapons& weapons = SCRWeapons::Instance();
  if (reward.rewards) {
    for (const SaveControllerRecords::WeaponObj& weapon : *reward.rewards)
      _global.CreateEntity()->AddWeaponToInventory(weapons.Weapon(weapon.id, -1)->type, weapon.id,
                                                   weapon.level);
  }
  // Writes the same equipment back: the value does not change, the replacement only signals that
  // it was set again.
  if (_global.hasWeaponsEquip()) _global.ReplaceWeaponsEquip(_global.weaponsEquip()->chars);
  // Reopens the gate in GenerateRandomChest, which rolls nothing while a RewardChest exists.
  _global.RemoveRewardChest();
  StoreWrite::Touch();
}
