/*
 * Carries a rolled chest from the Global context to the opening window, and a chest kind's figures
 * to the information window. For an opening, the first system reacts to RewardChest, opens the
 * window and replaces the GUIChestOpen component on its entity; the second reacts to that
 * component together with Init, hands the contents to the window and starts the animation. The
 * information window needs one step: its component names a chest kind, and the ranges and chances
 * come from the configuration.
 */
#include "meta/chests/ChestWindowSystems.h"

#include <memory>
#include <numeric>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/GUIChestInfo.h"
#include "meta/chests/GUIChestOpenWindow.h"
#include "meta/chests/SCRChests.h"

namespace {
using WeaponList = std::vector<SaveControllerRecords::WeaponObj>;

// A weight list may be shorter than three entries; a rarity it doesn't reach counts as weight 0
// and so shows a chance of 0%.
float WeightAt(const std::vector<float>& weights, std::size_t rarity) {
  return rarity < weights.size() ? weights[rarity] : 0.0f;
}
}  // namespace

GUIChestOpenInitializeSystem::GUIChestOpenInitializeSystem(Contexts& contexts, GUIChestOpenWindow* window)
    : ReactiveSystem(*contexts.global, GlobalMatcher::RewardChest().Added()),
      _global(*contexts.global),
      _window(window) {}

bool GUIChestOpenInitializeSystem::Filter(GlobalEntity* entity) {
  return entity->hasRewardChest();
}

void GUIChestOpenInitializeSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  if (!_window) return;
  // One reward is shown per pass, that of the first collected entity.
  const RewardChestComponent& reward = *entities.front()->rewardChest();
  _window->Open();
  _window->FullInit();
  // Looked up after the window is opened, because the window's Initialize is what adds
  // GUIChestOpen to this entity.
  UiEntity* entity = _window->mainEntity();
  if (!entity || !entity->hasGUIChestOpen()) return;
  // Without a Lootbox on the Global context the model of kind 0 is shown.
  const int lootBox = _global.hasLootbox() ? _global.lootbox()->lootBox : 0;
  // A replace rather than field writes: the init system runs again on a window whose entity already
  // existed.
  entity->ReplaceGUIChestOpen(_window, reward.money, 0,
                              reward.rewards ? reward.rewards : std::make_shared<WeaponList>(), lootBox);
}

GUIChestOpenInitSystem::GUIChestOpenInitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui,
                     quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUIChestOpen()).Added()) {}

bool GUIChestOpenInitSystem::Filter(UiEntity* entity) {
  return entity->isInit() && entity->hasGUIChestOpen();
}

void GUIChestOpenInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    const GUIChestOpenComponent& open = *entity->gUIChestOpen();
    if (!open.window) continue;
    // SetLootBox has to come before OpenLootBox: it begins with a reset that kills running tweens,
    // so in the other order it would stop the opening just started.
    open.window->SetLootBox(open.money, open.prem, open.weapons ? *open.weapons : WeaponList{});
    open.window->OpenLootBox(open.lootBox);
  }
}

GUIChestOpenEventSystem::GUIChestOpenEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUIChestOpen()) {}

// The systems are added in the order the data moves: contents onto the entity, then from the
// entity into the window.
GUIChestOpenFeature::GUIChestOpenFeature(Contexts& contexts, GUIChestOpenWindow* window) {
  Add(std::make_shared<GUIChestOpenInitializeSystem>(contexts, window));
  Add(std::make_shared<GUIChestOpenInitSystem>(contexts));
  Add(std::make_shared<GUIChestOpenEventSystem>(contexts));
}

ChestInfoInit::ChestInfoInit(Contexts& contexts)
    : ReactiveSystem(*contexts.ui,
                     quarnel::ecs::AllOf(UiMatcher::GUIChestInfo(), UiMatcher::Init()).Added()) {}

bool ChestInfoInit::Filter(UiEntity* entity) {
  return entity->hasGUIChestInfo() && entity->isInit();
}

void ChestInfoInit::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    const GUIChestInfoComponent& info = *entity->gUIChestInfo();
    if (!info.chestWindow) continue;
    const SCRChests::Chest& chest = SCRChests::Instance().At(info.chest);
    const std::vector<float>& base = chest.weights;
    // Parse refuses a list without a weight above 0, so the divisions below have a positive
    // divisor. Weights 70, 25 and 5 add up to 100 and give the fractions 0.7, 0.25 and 0.05.
    const float total = std::accumulate(base.begin(), base.end(), 0.0f);
    info.chestWindow->InitChest(info.chest, chest.minMoney, chest.maxMoney, chest.minCount, chest.maxCount,
                                WeightAt(base, 0) / total, WeightAt(base, 1) / total,
                                WeightAt(base, 2) / total);
  }
}

ChestInfoFeature::ChestInfoFeature(Contexts& contexts) {
  Add(std::make_shared<ChestInfoInit>(contexts));
}
