/*
 * Runs the hero page. Its buttons raise named events on the window's entity, HeroChooseEventSystem
 * turns them into browsing or a HeroChoice call, and the result goes to the GUIChooseHero
 * component, to UiChooseHero and to the widgets. The component holds the hero on view, which may
 * differ from the chosen hero in the global context until ChooseHero succeeds. Opening starts from
 * the chosen hero, and closing puts that index back into UiChooseHero.
 */
#include "meta/hero/HeroWindow.h"

#include <memory>

#include "combat/config/SCRPlayer.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/hero/HeroChoice.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {
// The panel and the price both read their row through this check, so a bad index raises an error
// that names it instead of reading past the list.
const SCRPlayer::Player& Hero(int hero) {
  const auto& players = SCRPlayer::Instance().players;
  if (hero < 0 || static_cast<std::size_t>(hero) >= players.size())
    throw quarnel::Error("hero " + std::to_string(hero) + " is outside the hero catalogue");
  return players[static_cast<std::size_t>(hero)];
}

// Falls back to hero 0 while the ChoosenHero component is absent.
int ChosenHero(GlobalContext& global) {
  return global.hasChoosenHero() ? global.choosenHero()->choosenHero : 0;
}

void Show(quarnel::ui::Button* button, bool shown) {
  if (button) button->object().SetActive(shown);
}

void SetText(quarnel::ui::Label* label, const std::string& key) {
  if (label) label->SetText(quarnel::locale::Localization::Shared().Text(key));
}
}  // namespace

void GUIChooseHero::Initialize() {
  mainEntity()->AddGUIChooseHero(this, 0, false);
  if (nextBtn) nextBtn->onClick().Add([this] { SetButtonEvent("ChangeHero", 1); });
  if (prevBtn) prevBtn->onClick().Add([this] { SetButtonEvent("ChangeHero", -1); });
  if (chooseBtn) chooseBtn->onClick().Add([this] { SetButtonEvent("ChooseHero", 0); });
  // Same event as chooseBtn: HeroChoice::Choose looks at the opened flag itself and charges only
  // for a locked hero.
  if (buyBtn) buyBtn->onClick().Add([this] { SetButtonEvent("ChooseHero", 0); });
}

void GUIChooseHero::SetHero(int hero) {
  if (!statistics) return;
  const SCRPlayer::Player& row = Hero(hero);
  SetText(statistics->textName, row.nameHero);
  if (statistics->health) statistics->health->SetValue(row.healthStats);
  if (statistics->damage) statistics->damage->SetValue(row.damageStats);
  SetText(statistics->damageType, row.damageTypeStats);
  SetText(statistics->weaponType, row.weaponTypeStats);
  SetText(statistics->description, row.description);
}

void GUIChooseHero::SetOpenedHero(bool opened, bool chosen) {
  Show(chooseBtn, opened && !chosen);
  Show(buyBtn, !opened);
}

HeroChooseInitSystem::HeroChooseInitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui,
                     quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUIChooseHero()).Added()),
      _global(*contexts.global) {}

bool HeroChooseInitSystem::Filter(UiEntity* entity) {
  return entity->hasGUIChooseHero();
}

void HeroChooseInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    GUIChooseHeroComponent& state = *entity->mutableGUIChooseHero();
    state.currentHero = ChosenHero(_global);
    state.opened = true;
    // The chosen hero counts as opened, and (true, true) hides both the choose and the buy button.
    state.window->SetOpenedHero(true, true);
    state.window->SetHero(state.currentHero);
  }
}

HeroChooseEventSystem::HeroChooseEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUIChooseHero()) {}

void HeroChooseEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  if (buttonEvent == "ChangeHero")
    ChangeHero(entity, value);
  else if (buttonEvent == "ChooseHero")
    ChooseHero(entity);
}

void HeroChooseEventSystem::ChangeHero(UiEntity* entity, int delta) {
  GlobalContext& global = *contexts.global;
  GUIChooseHeroComponent& state = *entity->mutableGUIChooseHero();
  const int count = static_cast<int>(SCRPlayer::Instance().players.size());
  state.currentHero = HeroChoice::Browse(state.currentHero, delta, count);
  // Read after the index moves and again on every refresh, so a hero just bought shows as opened.
  state.opened = global.weaponsEquip()->GetChar(state.currentHero).opened;
  contexts.ui->ReplaceUiChooseHero(state.currentHero);
  state.window->SetHero(state.currentHero);
  state.window->SetOpenedHero(state.opened, state.currentHero == ChosenHero(global));
  // The price is refreshed for a locked hero only; for an opened one the field keeps its last
  // value.
  if (!state.opened && state.window->priceText)
    state.window->priceText->SetPrice(Hero(state.currentHero).price);
}

void HeroChooseEventSystem::ChooseHero(UiEntity* entity) {
  GlobalContext& global = *contexts.global;
  const int hero = entity->gUIChooseHero()->currentHero;
  // Choose pays for a locked hero first; short of money it shows the pop-up and changes nothing.
  if (!HeroChoice::Choose(global, hero)) return;
  // Delta 0 keeps the hero on view and re-reads its opened and chosen state, so after a purchase
  // both buttons disappear.
  ChangeHero(entity, 0);
}

HeroChooseCloseSystem::HeroChooseCloseSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui,
                     quarnel::ecs::AllOf(UiMatcher::GUIChooseHero(), UiMatcher::Close()).Added()),
      _contexts(contexts) {}

bool HeroChooseCloseSystem::Filter(UiEntity* entity) {
  return entity->hasGUIChooseHero();
}

void HeroChooseCloseSystem::Execute(const std::vector<UiEntity*>&) {
  // Browsing moved UiChooseHero along with the hero on view; this undoes it when the page closes
  // without a choice. The entity list is not needed because the value comes from the global
  // context.
  _contexts.ui->ReplaceUiChooseHero(ChosenHero(*_contexts.global));
}

HeroChooseFeature::HeroChooseFeature(Contexts& contexts) : SystemTree("HeroChoose") {
  Add(std::make_shared<HeroChooseInitSystem>(contexts));
  Add(std::make_shared<HeroChooseEventSystem>(contexts));
  Add(std::make_shared<HeroChooseCloseSystem>(contexts));
}
