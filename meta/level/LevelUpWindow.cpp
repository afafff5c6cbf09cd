/*
 * Shows the unspent level points with the offered bonuses and turns a pick into an Upgrade request
 * in the Global context. The button sends "Select" with the index of a slot, not a bonus id. The
 * fill system stores the offered ids in slot order in currentUpgrades, and the event system uses
 * that list to translate the slot back into an id. No bonus is applied here; the request entity
 * only carries the id, and adding Init again refills the window.
 */
#include "meta/level/LevelUpWindow.h"

#include <memory>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/level/LevelUpRules.h"
#include "meta/level/SCRLevelUpStats.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "runtime/core/SceneInterfaces.h"

void GUILvlUpWinow::Initialize() {
  // Starts with an empty offer, so a "Select" that comes before the first fill is dropped.
  mainEntity()->AddGUILvlWindow(this, std::make_shared<std::vector<int>>(), false, 0);
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i])
      toggles[i]->onValueChanged().Add([this, i](bool on) {
        // A toggle being turned off is ignored, so the index still names a slot when no toggle is
        // on.
        if (on) _currentChoose = static_cast<int>(i);
      });
  if (selectButton) selectButton->onClick().Add([this] { SetButtonEvent("Select", _currentChoose); });
}

GUILvlUpInitSystem::GUILvlUpInitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUILvlWindow()).Added()),
      _global(*contexts.global) {}

bool GUILvlUpInitSystem::Filter(UiEntity* entity) {
  return entity->hasGUILvlWindow();
}

void GUILvlUpInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  // When neither component exists, both values default to 1, which gives 0 points and a hidden
  // upgrade panel.
  const int level = _global.hasLevel() ? _global.level()->value : 1;
  const int upgrageLvl = _global.hasLevelStats() ? _global.levelStats()->upgrageLvl : 1;
  const int offer = _global.hasLevelStats() ? _global.levelStats()->setUpgrades : LevelUpRules::NoOffer;
  const int points = LevelUpRules::Points(level, upgrageLvl);
  const auto& texts = quarnel::locale::Localization::Shared();
  for (UiEntity* entity : entities) {
    GUILvlWindowComponent& state = *entity->mutableGUILvlWindow();
    GUILvlUpWinow* window = state.window;
    state.hasLvlUp = points > 0;
    state.levelPoints = points;
    if (window->upgradePanel) window->upgradePanel->Active(state.hasLvlUp);
    if (window->lvlPointsTxt)
      window->lvlPointsTxt->SetText(
          quarnel::locale::Format(" {0}: {1}", {texts.Text("Level Points"), points}));
    // currentUpgrades keeps its earlier list here; EventCatched tests hasLvlUp first, so nothing
    // can be picked from that list.
    if (!state.hasLvlUp) continue;
    state.currentUpgrades = std::make_shared<std::vector<int>>(LevelUpRules::OfferIds(offer));
    const auto& levelUps = SCRLevelUpStats::Instance().levelUps;
    for (std::size_t i = 0; i < window->texts.size(); ++i) {
      if (!window->texts[i]) continue;
      std::string text;
      // A slot beyond the offer, or an id beyond the bonus table, gets an empty text, which also
      // wipes the label of an earlier fill.
      if (i < state.currentUpgrades->size()) {
        const auto id = static_cast<std::size_t>((*state.currentUpgrades)[i]);
        if (id < levelUps.size())
          text = LevelUpRules::OfferText(levelUps[id], texts.Text(levelUps[id].description));
      }
      window->texts[i]->SetText(text);
    }
  }
}

GUILvlUpEventSystem::GUILvlUpEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUILvlWindow()) {}

void GUILvlUpEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  if (buttonEvent != "Select") return;
  const GUILvlWindowComponent& state = *entity->gUILvlWindow();
  if (!state.hasLvlUp || !state.currentUpgrades || value < 0 ||
      static_cast<std::size_t>(value) >= state.currentUpgrades->size())
    return;
  // With the ids {0, 2, 4} in the list, value 1 requests bonus 2, while value 3 has already been
  // turned away above.
  contexts.global->CreateEntity()->AddUpgrade((*state.currentUpgrades)[static_cast<std::size_t>(value)]);
  // The fill system reacts to Init being added, so the flag has to come off before it can be set
  // again.
  entity->isInit(false);
  entity->isInit(true);
}

GUILvlUpFeature::GUILvlUpFeature(Contexts& contexts) : SystemTree("GUILvlUpFeature") {
  Add(std::make_shared<GUILvlUpInitSystem>(contexts));
  Add(std::make_shared<GUILvlUpEventSystem>(contexts));
}
