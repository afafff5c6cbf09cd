/*
 * Assembles the HUD's systems into one ordered tree and ties its life to a scene behaviour: built
 * on waking, initialized at the start, executed and cleaned up each frame, taken apart on
 * destruction. Two callbacks, handed on through AddHudFeatures, let the play loop switch the
 * tree's reactive systems off and on.
 */
#include "meta/hud/HUDController.h"

#include "data/generated/Ui/Ui.h"
#include "meta/hud/BoosterWindow.h"
#include "meta/hud/DamageNumbers.h"
#include "meta/hud/HudSystems.h"
#include "meta/hud/PauseWindow.h"
#include "meta/hud/ResultWindow.h"
#include "meta/hud/ReviveWindow.h"
#include "meta/settings/SettingsSystems.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/Services.h"
#include "runtime/roots/GlobalController.h"

using std::make_shared;

std::unique_ptr<SystemTree> HUDController::CreateHudSystems(Contexts& contexts, Services* services,
                                                            std::function<void()> deactivate,
                                                            std::function<void()> activate) {
  auto tree = std::make_unique<SystemTree>("HUD");
  tree->Add(make_shared<AddHudFeatures>(contexts, std::move(deactivate), std::move(activate)));
  // Comes before the two listener systems, which take their bars from the canvas it stores in the
  // Ui context and do nothing without one.
  tree->Add(make_shared<SetCanvasSystem>(contexts));
  tree->Add(make_shared<SetUiBossListenersSystem>(contexts));
  tree->Add(make_shared<SetUiPlayerListenerSystem>(contexts));
  tree->Add(make_shared<DamageTextSystem>(contexts));
  tree->Add(make_shared<GUISettingsFeature>(contexts));
  tree->Add(make_shared<PauseWindowFeature>(contexts));
  tree->Add(make_shared<BoosterWindowFeature>(contexts, services ? services->saveLoader.get() : nullptr));
  tree->Add(make_shared<ReviveWindowFeature>(contexts));
  tree->Add(make_shared<ResultWindowFeature>(contexts));
  tree->Add(make_shared<UiFollowTransformSystem>(contexts));
  return tree;
}

void HUDController::Awake() {
  GlobalController& root = GlobalController::Instance();
  _contexts = &root.contexts();
  _services = &root.services();
  // The play loop keeps the callbacks; they do nothing once this HUD is gone.
  std::weak_ptr<bool> alive = _alive;
  _systems = CreateHudSystems(
      *_contexts, _services,
      [this, alive] {
        if (!alive.expired()) Deactivate();
      },
      [this, alive] {
        if (!alive.expired()) Activate();
      });
}

void HUDController::Start() {
  if (_systems) _systems->Initialize();
}

void HUDController::Update() {
  if (!_systems) return;
  _systems->Execute();
  // Runs after the whole tree has executed, so that cleanup in one member cannot take data from
  // another still to run this frame.
  _systems->Cleanup();
}

void HUDController::Deactivate() {
  if (_systems) _systems->DeactivateReactiveSystems();
}

void HUDController::Activate() {
  if (_systems) _systems->ActivateReactiveSystems();
}

void HUDController::OnDestroy() {
  _alive.reset();
  if (!_systems) return;
  // The tree's collectors stop and are emptied before the entities go, so the destruction below is
  // not collected by them.
  _systems->DeactivateReactiveSystems();
  _systems->ClearReactiveSystems();
  // Destroyed one by one: a Global collector may still hold a Ui entity flagged this frame.
  _contexts->ui->DestroyAllEntities();
  _systems->TearDown();
  _systems.reset();
}
