/*
 * Keeps the inventory window in step with the chosen hero's weapon record in the Global context.
 * Opening the window fills its state from the equipped key; after that, button events move the
 * shown key and the equipped key separately. Showing a weapon touches only the window and the Ui
 * context's ChoosenObj, while equipping one writes the hero's record and replaces WeaponsEquip, so
 * that systems reacting to that component learn of it.
 */
#include "meta/inventory/InventoryWindowSystems.h"

#include <memory>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/inventory/GUIInventory.h"
#include "platform/core/Log.h"

namespace {
// The equipped key of the chosen hero, mended to an owned weapon when it is gone; -1 without any weapon.
int OwnedEquippedKey(GlobalContext& global) {
  WeaponsEquipComponent::Character& hero = global.mutableWeaponsEquip()->GetChar(-1);
  if (hero.weapons.contains(hero.equiped)) return hero.equiped;
  if (hero.weapons.empty()) return -1;
  quarnel::Log::Warning("The equipped weapon " + std::to_string(hero.equiped) +
                        " is not owned; the first owned weapon is equipped instead");
  hero.equiped = hero.weapons.begin()->first;
  // The key above was changed in place, which raises no event; replacing the component with its
  // own contents announces the change.
  global.ReplaceWeaponsEquip(global.weaponsEquip()->chars);
  return hero.equiped;
}
}  // namespace

InventoryOpenSystem::InventoryOpenSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::GUIInventory(), UiMatcher::Init()).Added()),
      _global(*contexts.global) {}

bool InventoryOpenSystem::Filter(UiEntity* entity) {
  return entity->hasGUIInventory();
}

void InventoryOpenSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    GUIInventoryComponent& state = *entity->mutableGUIInventory();
    const int equip = OwnedEquippedKey(_global);
    // The -1 of a hero without weapons leaves the window's state as it was.
    if (equip < 0 || !state.inventory) continue;
    state.equip = equip;
    state.currentChoose = equip;
    state.inventory->UpdateEquip(equip);
    state.inventory->UpdateChooseObj(equip);
  }
}

InventoryEventSystem::InventoryEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUIInventory()) {}

void InventoryEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  GUIInventoryComponent& state = *entity->mutableGUIInventory();
  if (!state.inventory) return;
  GlobalContext& global = *contexts.global;
  if (buttonEvent == CHOOSE) {
    // A key the hero does not own changes neither the shown weapon nor ChoosenObj.
    if (!global.weaponsEquip()->GetChar(-1).weapons.contains(value)) return;
    state.currentChoose = value;
    state.inventory->UpdateChooseObj(value);
    contexts.ui->ReplaceChoosenObj(value);
  } else if (buttonEvent == EQUIP) {
    // Equip ignores the event's value and takes the key last shown: after Choose with 4, it sets
    // equiped to 4 whatever value comes along. The replace at the end announces this in-place
    // write.
    global.mutableWeaponsEquip()->GetChar(-1).equiped = state.currentChoose;
    state.equip = state.currentChoose;
    state.inventory->UpdateEquip(state.equip);
    global.ReplaceWeaponsEquip(global.weaponsEquip()->chars);
  }
}

InventoryFeature::InventoryFeature(Contexts& contexts) : SystemTree("InventoryFeature") {
  Add(std::make_shared<InventoryOpenSystem>(contexts));
  Add(std::make_shared<InventoryEventSystem>(contexts));
}
