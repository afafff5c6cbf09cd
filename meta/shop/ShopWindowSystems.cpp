/*
 * Fills the shop windows with packs and turns a Buy click into a purchase request. The first
 * system stores on the window's entity the same pack list that it shows, and the second looks up
 * the clicked shop id in that stored list. A purchase callback that replaces Shop reaches the
 * first system's stock collector, so the shown windows are built again.
 */
#include "meta/shop/ShopWindowSystems.h"

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/SCRChests.h"
#include "meta/shop/GUIShop.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopPacks.h"
#include "platform/engine/SceneObject.h"

GUIShopInitSystem::GUIShopInitSystem(Contexts& contexts)
    : _contexts(contexts),
      _opened(contexts.ui->CreateCollector(
          {quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUIShop()).Added()})),
      _stock(contexts.global->CreateCollector({GlobalMatcher::Shop().Added()})) {}

void GUIShopInitSystem::Execute() {
  if (_opened->count() == 0 && _stock->count() == 0) return;
  // Cleared before the fill, so a change made while the windows are updated is kept for the next
  // run.
  Clear();
  _contexts.ui->GetGroup(UiMatcher::GUIShop()).GetEntities(_windows);
  for (UiEntity* entity : _windows) {
    GUIShop* window = entity->gUIShop()->window;
    if (!window || !window->object().activeInHierarchy()) continue;
    auto packs = ShopPacks::Build(*_contexts.global, SCRShopConfig::Instance(), SCRChests::Instance());
    entity->mutableGUIShop()->items = packs;
    window->UpdatePacks(*packs);
  }
}

void GUIShopInitSystem::Activate() {
  _opened->Activate();
  _stock->Activate();
}
void GUIShopInitSystem::Deactivate() {
  _opened->Deactivate();
  _stock->Deactivate();
}
void GUIShopInitSystem::Clear() {
  _opened->ClearCollectedEntities();
  _stock->ClearCollectedEntities();
}

GUIShopEventSystem::GUIShopEventSystem(Contexts& contexts) : UiEventSystem(contexts, UiMatcher::GUIShop()) {}

void GUIShopEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  // A window entity that has not been given its items yet ignores the click.
  if (buttonEvent != BUY || !entity->gUIShop()->items) return;
  const ShopItem* item = ShopPacks::Find(*entity->gUIShop()->items, value);
  // A sold-out offer and a used-up free chest are marked purchased too, so they stop here.
  if (!item || item->purchased) return;
  contexts.global->ReplaceBuy(item->type, ShopPacks::BuyValue(*item, SCRShopConfig::Instance()), item->price,
                              item->onPurchase);
}

GUIShopFeature::GUIShopFeature(Contexts& contexts) : SystemTree("GUIShopFeature") {
  Add(std::make_shared<GUIShopInitSystem>(contexts));
  Add(std::make_shared<GUIShopEventSystem>(contexts));
}
