/*
 * Builds the menu scene's systems when the scene wakes and drives them from the engine's
 * callbacks: Execute on Update, Cleanup on LateUpdate, tear-down on OnDestroy. Data moves between
 * the systems through the shared contexts, so the order in which CreateUiSystems adds them decides
 * which changes are seen in the same pass. Awake has to fetch the contexts and services before it
 * builds the tree, and sets the first page only once the tree is initialized. The contexts come
 * from the global root, not from this object, so OnDestroy takes back what the menu left in them.
 */
#include "meta/menu/CrossmenuController.h"

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/ChestWindowSystems.h"
#include "meta/chests/GUIChestOpenWindow.h"
#include "meta/craft/CraftSystems.h"
#include "meta/dailies/DailyWindow.h"
#include "meta/hero/HeroWindow.h"
#include "meta/inventory/InventoryWindowSystems.h"
#include "meta/level/LevelUpWindow.h"
#include "meta/menu/HeroPreviewSystems.h"
#include "meta/menu/LocalizationManager.h"
#include "meta/settings/SettingsSystems.h"
#include "meta/shop/ShopWindowSystems.h"
#include "meta/windows/GUIHighlight.h"
#include "meta/windows/GUIStageNotBuilt.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ShaderGlobals.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/PendingSystem.h"
#include "runtime/core/Services.h"
#include "runtime/lifetime/TimeSystems.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/roots/RuntimeFeatures.h"
#include "runtime/scenes/SceneSystems.h"

using std::make_shared;

std::unique_ptr<SystemTree> CrossmenuController::CreateUiSystems(
    Contexts& contexts, Services* services, quarnel::Transform* placeHolder, quarnel::SceneObject* back,
    MainMenuText* text, const std::vector<WindowObj>& windows, GUICrossmenuWindow* lootWin) {
  auto tree = std::make_unique<SystemTree>("UiSystems");
  tree->Add(make_shared<CurrentPlayerSystem>(contexts, services, placeHolder));
  tree->Add(make_shared<TearDownSystem>(contexts));
  tree->Add(make_shared<StateResetSystem>(contexts));
  tree->Add(make_shared<UiAnimationStateSystem>(contexts));
  // RefreshChooseObj comes after CurrentPlayerSystem and before CurrentPlayerWeaponHoldSystem: the
  // weapon key it publishes can then reach the hero's hand in the same pass.
  tree->Add(make_shared<RefreshChooseObj>(contexts));
  tree->Add(make_shared<MainStateSystem>(contexts, back, text));
  // The cast gives null for a null lootWin and for a window of another class, so the feature is
  // added either way and may receive null.
  tree->Add(make_shared<GUIChestOpenFeature>(contexts, dynamic_cast<GUIChestOpenWindow*>(lootWin)));
  tree->Add(make_shared<GUISettingsFeature>(contexts));
  tree->Add(make_shared<GUILvlUpFeature>(contexts));
  tree->Add(make_shared<GUIShopFeature>(contexts));
  tree->Add(make_shared<DailyWindowFeature>(contexts));
  tree->Add(make_shared<InventoryFeature>(contexts));
  tree->Add(make_shared<CraftFeature>(contexts));
  tree->Add(make_shared<HeroChooseFeature>(contexts));
  tree->Add(make_shared<ChestInfoFeature>(contexts));
  tree->Add(make_shared<CurrentPlayerWeaponHoldSystem>(contexts));
  tree->Add(make_shared<TweenSystem>(contexts));
  tree->Add(make_shared<AnimPlayerSystem>(contexts));
  tree->Add(make_shared<CrossmenuStateSystem>(contexts, windows));
  // AfterUpdateFeature takes the services by reference, so without them a named placeholder fills
  // its slot and the tree keeps its length and order.
  if (services)
    tree->Add(make_shared<AfterUpdateFeature>(contexts, *services));
  else
    tree->Add(make_shared<PendingSystem>("AfterUpdateFeature", "runtime: no services"));
  return tree;
}

void CrossmenuController::Awake() {
  SetExecutionOrder(-900, 0);
  GlobalController& root = GlobalController::Init();
  _contexts = &root.contexts();
  _services = &root.services();
  if (_services->pool) _services->pool->InitPool();

  _uiSystems = CreateUiSystems(*_contexts, _services, placeHolder, back, text, windows, lootWin);
  _uiSystems->Initialize();

  quarnel::render::ShaderGlobals::DisableKeyword("AMBIENTON");
  GameRegistry::global().setGlobalMatcap(*_services, 0);

  for (GUIHighlight* badge : highlights)
    if (badge) badge->Initialize();

  UiContext& ui = *_contexts->ui;
  // The action captures the Ui context by reference and stays in the Global context, which is why
  // OnDestroy resets it.
  if (_contexts->global->hasBackActions())
    _contexts->global->mutableBackActions()->action = [&ui] {
      ui.ReplaceCrossmenuState(ECrossmenuState::MainMenu);
    };
  ui.ReplaceCrossmenuState(ECrossmenuState::MainMenu);

  LocalizationManager::EnsureLoaded();
  if (GameController::TakeStageNotBuilt())
    if (GUIStageNotBuilt* notice = GUIStageNotBuilt::Instance()) notice->object().SetActive(true);
}

void CrossmenuController::Update() {
  if (_uiSystems) _uiSystems->Execute();
}

void CrossmenuController::LateUpdate() {
  if (_uiSystems) _uiSystems->Cleanup();
}

void CrossmenuController::OnDestroy() {
  // Awake sets _contexts before it creates the tree, so past this check _contexts is not null.
  if (!_uiSystems) return;
  // Collectors are switched off first, so that changes made by the tear-down are not gathered for
  // systems about to be freed.
  _uiSystems->DeactivateReactiveSystems();
  _uiSystems->TearDown();
  _uiSystems.reset();
  // Destroyed one by one: a Global collector may still hold a Ui entity flagged this frame.
  _contexts->ui->DestroyAllEntities();
  if (_contexts->global->hasBackActions()) {
    _contexts->global->mutableBackActions()->action = nullptr;
    if (auto stack = _contexts->global->backActions()->addActions) stack->clear();
  }
}
