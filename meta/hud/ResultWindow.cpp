/*
 * Shows the totals of a finished run, after waiting for a save write where the store can be
 * written. The FinishGame flag makes the opener ask for a flush and note the write count on the
 * window; the opener and a system that polls on each pass then both go through OpenOnceWritten.
 * Opening leads to the timed reveal and to a first weapon choice, sent as a button event like
 * later choices and the exit. The Ui canvas has to be set before the init system runs, or the
 * window is not prepared.
 */
#include "meta/hud/ResultWindow.h"

#include "combat/config/SCRWeapon.h"
#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/HudSystems.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/inventory/SCRDescription.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/NumberFormat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "runtime/save/SaveController.h"

namespace {
void SetNumber(quarnel::ui::Label* label, int value) {
  if (label) label->SetText(quarnel::locale::FormatInt(value));
}

GUIResultWindow* FinishWindow(Contexts& contexts) {
  if (!contexts.ui->hasCanvas()) return nullptr;
  return dynamic_cast<GUIResultWindow*>(contexts.ui->canvas()->obj->finishWindow);
}

// The window opens before its list is read, because Show is what fills that list. Without a usable
// first entry the key is -1, which the event system takes as the front of the run's own weapons.
void Open(Contexts& contexts, GUIResultWindow& window) {
  window.Open();
  const bool anyWeapon = contexts.totalGame->hasAllRewards() && contexts.totalGame->allRewards()->weapons &&
                         !contexts.totalGame->allRewards()->weapons->empty();
  if (window.weaponsPla) window.weaponsPla->SetActive(anyWeapon);
  if (!anyWeapon) return;
  // The first weapon in the list's order shows its stats at once.
  GUIInventoryList* list = window.inventoryList;
  window.SetButtonEvent("ChooseWeapon",
                        list && list->Count() > 0 && (*list)[0] ? (*list)[0]->primaryId() : -1);
}

// With 7 writes noted at the run's end, a count of 7 still waits and 8 opens; a store that cannot
// be written skips the wait. The note is cleared before opening, so the polling system does not
// open the window again on the next pass.
void OpenOnceWritten(Contexts& contexts, GUIResultWindow& window) {
  if (!window.writesAtRunEnd) return;
  if (SaveController::storeWritable() && SaveController::writesDone() <= *window.writesAtRunEnd) return;
  window.writesAtRunEnd.reset();
  Open(contexts, window);
}
}  // namespace

// A repeated call must not add a second handler, or one click would send "Exit" twice. A window
// prepared while hidden skips Show, so the reveal does not run unseen.
void GUIResultWindow::Initialize() {
  if (button && !_buttonWired) {
    _buttonWired = true;
    button->onClick().Add([this] { SetButtonEvent("Exit", 0); });
  }
  if (object().activeInHierarchy()) Show();
}

void GUIResultWindow::OnEnable() {
  GUIWindowBase::OnEnable();
  if (initializeEntities()) Show();
}

// The sequence's callbacks hold plain pointers to the labels and to this window, so it is killed
// here rather than left to fire on a disabled window.
void GUIResultWindow::OnDisable() {
  if (_currentSequence) _currentSequence->Kill();
  _currentSequence.reset();
  GUIWindowBase::OnDisable();
}

void GUIResultWindow::Show() {
  TotalGameContext& run = *contexts().totalGame;
  SetNumber(moneyEarnedTxt, run.hasAllRewards() ? run.allRewards()->collected : 0);
  SetNumber(crystalsTxt, run.hasAllRewards() ? run.allRewards()->crystals : 0);
  SetNumber(expEarnedTxt, run.hasCollectedExp() ? run.collectedExp()->exp : 0);
  SetNumber(enemiesKilledTxt, run.hasEnemiesKilled() ? run.enemiesKilled()->value : 0);
  // One less than the location's stage: stage 4 shows 3, and stage 1 shows 0.
  SetNumber(stagesPassedTxt, run.hasLocation() ? run.location()->stage - 1 : 0);
  if (inventoryList) {
    const auto& weapons = run.hasAllRewards() ? run.allRewards()->weapons : nullptr;
    inventoryList->Init(weapons ? *weapons : std::vector<SaveControllerRecords::WeaponObj>{}, -1);
    // Assigned rather than added, so showing the window again still leaves one handler.
    inventoryList->onValueChanged = [this](int key) { SetButtonEvent("ChooseWeapon", key); };
  }

  // A reveal left from an earlier Show is stopped first, otherwise two would run side by side.
  if (_currentSequence) _currentSequence->Kill();
  // Game time is stopped once the run is over, so the reveal runs on real time.
  _currentSequence = quarnel::tweens::NewSequence();
  _currentSequence->SetRealTime();
  const auto reveal = [](quarnel::ui::Label* label) {
    return [label] {
      if (label) label->object().SetActive(true);
    };
  };
  // The lines come at 0.4, 0.8, 1.2, 1.6 and 2.0 seconds and the button at 2.8. A null label still
  // takes its step, so the timing of the others does not shift.
  for (quarnel::ui::Label* line :
       {moneyEarnedTxt, crystalsTxt, expEarnedTxt, enemiesKilledTxt, stagesPassedTxt})
    _currentSequence->AppendInterval(kLineStep).AppendCallback(reveal(line));
  _currentSequence->AppendInterval(kButtonDelay).AppendCallback([this] {
    if (button) button->object().SetActive(true);
  });
}

ResultWindowOpenSystem::ResultWindowOpenSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::FinishGame().Added()), _contexts(contexts) {}

void GUIResultWindow::UpdateStats(const SaveControllerRecords::WeaponObj& weapon) {
  const SCRWeapon& config = *SCRWeapons::Instance().Weapon(weapon.id, -1);
  if (!weaponStats) return;
  weaponStats->InitWeapon(config.gunName, LevelWeapon::DmgByLvl(config, weapon.level), config.fireRate,
                          config.critChance, config.critDamage, config.rarity, weapon.level, config.spriteImg,
                          SCRDescription::Instance().GetDescription(config.blueprints));
}

void ResultWindowOpenSystem::Execute(const std::vector<GameEntity*>&) {
  GUIResultWindow* window = FinishWindow(_contexts);
  if (!window) return;
  // The pay-out of this pass waits for the records to settle before it is written; any write from now on
  // holds it. Asked for here too, so that the window never waits for a write nobody asked for.
  SaveController::RequestFlush();
  window->writesAtRunEnd = SaveController::writesDone();
  OpenOnceWritten(_contexts, *window);
}

void ResultWindowWrittenSystem::Execute() {
  if (GUIResultWindow* window = FinishWindow(_contexts)) OpenOnceWritten(_contexts, *window);
}

void ResultWindowInitSystem::Initialize() {
  auto feature = std::make_shared<SystemTree>("FinishWindow");
  feature->Add(std::make_shared<ResultWindowOpenSystem>(_contexts));
  if (_contexts.ui->hasCanvas())
    if (auto* window = dynamic_cast<GUIResultWindow*>(_contexts.ui->canvas()->obj->finishWindow)) {
      // FullInit comes before mainEntity is used. ResultWindowEventSystem matches on the component
      // added here, so it has to be in place before the first button event.
      window->FullInit();
      window->mainEntity()->AddResultWindow(window, 0);
    }
  RequestPlayLoopFeature(_contexts, feature);
}

ResultWindowEventSystem::ResultWindowEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::ResultWindow()) {}

void ResultWindowEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  if (buttonEvent == "Exit") {
    contexts.game->isEndOfGame(true);
  } else if (buttonEvent == "ChooseWeapon") {
    TotalGameContext& run = *contexts.totalGame;
    const auto& weapons = run.hasAllRewards() ? run.allRewards()->weapons : nullptr;
    if (!weapons || weapons->empty()) return;
    // Key -1 takes the front weapon and skips the search; any other key takes the first weapon
    // whose primaryId equals it.
    const SaveControllerRecords::WeaponObj* chosen = value == -1 ? &weapons->front() : nullptr;
    for (const auto& weapon : *weapons)
      if (!chosen && weapon.primaryId == value) chosen = &weapon;
    // Keys come from the run's own list; anything else has nothing to show.
    if (!chosen) return;
    entity->mutableResultWindow()->currentChoosenWeapon = value;
    entity->resultWindow()->window->UpdateStats(*chosen);
  }
}

ResultWindowFeature::ResultWindowFeature(Contexts& contexts) : SystemTree("ResultWindowFeature") {
  Add(std::make_shared<ResultWindowInitSystem>(contexts));
  // Before the event system, which handles the opening's "ChooseWeapon" in the same pass.
  Add(std::make_shared<ResultWindowWrittenSystem>(contexts));
  Add(std::make_shared<ResultWindowEventSystem>(contexts));
}
