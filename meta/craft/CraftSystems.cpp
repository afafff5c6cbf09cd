/*
 * Runs the craft window: a newly shown window gets its starting state, then button events become
 * CraftWindowRules calls that change the component and the inventory, and Refresh draws the
 * outcome. The component carries the window's state between events, so the systems keep none of
 * their own.
 */
#include "meta/craft/CraftSystems.h"

#include <memory>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/craft/CraftWindowRules.h"
#include "meta/craft/GUICraft.h"

void CraftInitializeSystem::Cleanup() {
  // The flag has to drop before the next upgrade can add it again, and that addition is what the
  // daily tasks count.
  if (_ui.isCraftBuildComplete()) _ui.isCraftBuildComplete(false);
}

CraftInitSystem::CraftInitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUICraft()).Added()),
      _global(*contexts.global) {}

bool CraftInitSystem::Filter(UiEntity* entity) {
  return entity->isInit() && entity->hasGUICraft();
}

void CraftInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  WeaponsEquipComponent& inventory = *_global.mutableWeaponsEquip();
  for (UiEntity* entity : entities) {
    GUICraftComponent& craft = *entity->mutableGUICraft();
    CraftWindowRules::Open(craft, inventory, _global);
    // Open does not work out the need and price; this event goes through Choose, which does so for
    // the equipped weapon.
    entity->ReplaceButtonEvent(CraftEventSystem::CHOOSE, craft.chosenWeapon);
    if (craft.craft) craft.craft->Refresh(craft, inventory);
  }
}

CraftEventSystem::CraftEventSystem(Contexts& contexts) : UiEventSystem(contexts, UiMatcher::GUICraft()) {}

void CraftEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  GUICraftComponent& craft = *entity->mutableGUICraft();
  GlobalContext& global = *contexts.global;
  WeaponsEquipComponent& inventory = *global.mutableWeaponsEquip();
  if (buttonEvent == CHOOSE) {
    CraftWindowRules::Choose(craft, inventory, value);
  } else if (buttonEvent == MEALLIST) {
    CraftWindowRules::MealList(craft, value);
  } else if (buttonEvent == STATE) {
    CraftWindowRules::State(craft, inventory, global, value);
  } else if (buttonEvent == AUTOFILL) {
    CraftWindowRules::AutoFill(craft);
  } else if (buttonEvent == MEAL) {
    // The flag is raised only for a paid upgrade, not when the feed is too small or the price is
    // not met.
    if (CraftWindowRules::Meal(craft, inventory, global)) contexts.ui->isCraftBuildComplete(true);
    global.ReplaceWeaponsEquip(inventory.chars);
  } else {
    return;
  }
  if (craft.craft) craft.craft->Refresh(craft, inventory);
}

CraftFeature::CraftFeature(Contexts& contexts) {
  Add(std::make_shared<CraftInitializeSystem>(contexts));
  Add(std::make_shared<CraftInitSystem>(contexts));
  Add(std::make_shared<CraftEventSystem>(contexts));
}
