/*
 * Three systems react to the same page component of the UI context. One opens and closes windows,
 * one sets the title and the back object, and one restores the equipped weapon when the main page
 * comes up. They do not call each other; each takes the page from the first entity of its batch
 * and does nothing if the component is gone by then.
 */
#include "meta/menu/PageSystems.h"

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/menu/MainMenuText.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/engine/SceneObject.h"

CrossmenuStateSystem::CrossmenuStateSystem(Contexts& contexts, std::vector<WindowObj> windows)
    : ReactiveSystem(*contexts.ui, UiMatcher::CrossmenuState().Added()), _windows(std::move(windows)) {}

bool CrossmenuStateSystem::Filter(UiEntity* /*entity*/) {
  return true;
}

void CrossmenuStateSystem::Execute(const std::vector<UiEntity*>& entities) {
  // Filter lets every entity through, so one that lost its component after being collected has to
  // be caught here.
  if (!entities.front()->hasCrossmenuState()) return;
  const ECrossmenuState state = entities.front()->crossmenuState()->state;
  // Going from Shop to Craft opens the Craft row and flags the Shop row. Rows that are already
  // inactive are not flagged, so no close request is left waiting on a hidden window.
  for (const WindowObj& row : _windows) {
    if (!row.go) continue;
    if (row.crossmenuState == state)
      row.go->Open();
    else if (row.go->object().activeSelf())
      row.go->SetCloseToEntity();
  }
}

MainStateSystem::MainStateSystem(Contexts& contexts, quarnel::SceneObject* back, MainMenuText* text)
    : ReactiveSystem(*contexts.ui, UiMatcher::CrossmenuState().Added()), _back(back), _text(text) {}

const char* MainStateSystem::TitleKey(ECrossmenuState state) {
  switch (state) {
    case ECrossmenuState::MainMenu:
      return "Main Menu";
    case ECrossmenuState::Inventory:
      return "Inventory";
    case ECrossmenuState::HeroChoose:
      return "Hero";
    case ECrossmenuState::Craft:
      return "Upgrade";
    case ECrossmenuState::Shop:
      return "Shop";
    case ECrossmenuState::Daily:
      return "Dailies";
    case ECrossmenuState::UpLevel:
      return "Level";
  }
  // Reached only by a value that matches no case above. Without a default label in the switch,
  // compilers can warn when a new page has no title.
  return "Main Menu";
}

bool MainStateSystem::Filter(UiEntity* /*entity*/) {
  return true;
}

void MainStateSystem::Execute(const std::vector<UiEntity*>& entities) {
  if (!entities.front()->hasCrossmenuState()) return;
  const ECrossmenuState state = entities.front()->crossmenuState()->state;
  if (_text) _text->SetTextObj(TitleKey(state));
  if (_back) _back->SetActive(state != ECrossmenuState::MainMenu);
}

StateResetSystem::StateResetSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, UiMatcher::CrossmenuState().Added()), _contexts(contexts) {}

bool StateResetSystem::Filter(UiEntity* /*entity*/) {
  return true;
}

void StateResetSystem::Execute(const std::vector<UiEntity*>& entities) {
  UiEntity* first = entities.front();
  if (!first->hasCrossmenuState() || first->crossmenuState()->state != ECrossmenuState::MainMenu) return;
  // Without the equipment component there is no weapon to show, so the chosen object stays as it
  // was.
  if (!_contexts.global->hasWeaponsEquip()) return;
  _contexts.ui->ReplaceChoosenObj(_contexts.global->weaponsEquip()->GetChar(-1).equiped);
}
