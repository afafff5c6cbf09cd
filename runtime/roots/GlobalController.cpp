/*
 * Creates the global root on first use, brings up services and trees in a fixed order, and then
 * drives them in two halves per frame. Update executes "Global"; the scene roots run their trees;
 * LateUpdate cleans "Global" up, runs "Global Clean" and lets the save controller end the frame.
 * The static instance is published late in the start-up, and the late pass and the tear-down check
 * it to tell whether this controller is the current one.
 */
#include "runtime/roots/GlobalController.h"

#include <climits>

#include "data/EngineContexts.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/EngineServices.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/debug/ConsoleDebugComponent.h"
#include "runtime/roots/TreeBuilder.h"
#include "runtime/save/SaveController.h"
#include "runtime/services/EngineControllsService.h"
#include "runtime/services/EngineNavigationService.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineViewService.h"

GlobalController::~GlobalController() {
  if (_instance == this) _instance = nullptr;
}

GlobalController& GlobalController::Instance() {
  // Tested before starting_, so the last steps of StartUp, which follow the publishing of
  // _instance, may already call Instance().
  if (_instance) return *_instance;
  if (starting_)
    throw quarnel::Error("GlobalController.Instance was called during the global controller's own start-up",
                         "code reached from the start-up must not need the global controller");
  // The guard object below lowers the flag on return and on a throw alike; otherwise one failed
  // start-up would block every later call.
  starting_ = true;
  struct Reset {
    ~Reset() { starting_ = false; }
  } reset;
  auto& object = quarnel::Objects::Create("__GlobalController");
  auto& controller = object.AddComponent<GlobalController>();
  // First in the per-frame phase, last in the late phase: after the scene roots have run their trees.
  controller.SetExecutionOrder(INT_MIN, INT_MAX);
  try {
    controller.StartUp();
  } catch (...) {
    // A half-built controller must not run: the next call starts over.
    if (_instance == &controller) _instance = nullptr;
    quarnel::Objects::Destroy(object);
    throw;
  }
  return controller;
}

// The order matters: registered names are checked before anything is built, configurations and
// trees need the services, and each tree is initialized right after it is created. Any throw goes
// to Instance(), which discards the object.
void GlobalController::StartUp() {
  _contexts = &ContextsOf(object().engine());
  CheckRegisteredMembers(GameRegistry::global());
  CreateServices();
  GameRegistry::global().LoadConfigurations(*_services);
  _globalSystems = CreateSystems(GameRegistry::global(), *_contexts, *_services);
  _globalSystems->Initialize();
  quarnel::Engine& engine = object().engine();
  engine.device().SetSleepTimeout(-1);
  _cleanSystems = CreateCleanSystems(GameRegistry::global(), *_contexts, *_services);
  _cleanSystems->Initialize();
  ConsoleDebugComponent::Instance();
  GameRegistry::global().createAdsWrapper();
  _instance = this;
  quarnel::Objects::DontDestroyOnLoad(object());
  InitGlobal();
  engine.device().SetTargetFrameRate(60);
  // The callback holds a bare this, so OnDestroy has to clear it.
  SaveController::SetSettle([this] { SettleRecords(); });
}

// Services are filled in one by one and attached to the engine only when complete. The view
// service receives the whole struct while navigation, saveLoader and controlls are still null, so
// its constructor cannot use those three.
void GlobalController::CreateServices() {
  _services = std::make_unique<Services>();
  _services->engine = &object().engine();
  _services->content = ContentCatalogue::current().shared_from_this();
  auto& contexts = *_contexts;
  _services->id = std::make_unique<IdService>(contexts);
  _services->physics = std::make_unique<EnginePhysicsService>(contexts, *_services->engine);
  _services->pool = std::make_unique<PoolService>(contexts, *_services->engine);
  _services->view = std::make_unique<EngineViewService>(contexts, *_services);
  _services->navigation = std::make_unique<EngineNavigationService>(contexts, *_services->engine);
  _services->saveLoader = std::make_unique<EntitySaveLoader>(_services->engine->resources());
  // Without a main camera the controls service is given a null transform.
  auto* camera = quarnel::render::CameraComponent::main();
  _services->controlls =
      std::make_unique<EngineControllsService>(contexts, camera ? &camera->transform() : nullptr);
  _services->saveLoader->ReLoadTemplets();
  AttachServices(*_services->engine, _services.get());
}

// Copies the saved progress into the global context, once both trees are initialized. The
// difficulty is simply the saved stagePassed.
void GlobalController::InitGlobal() {
  auto& save = SaveController::Instance();
  auto& global = *_contexts->global;
  const auto& progress = save.GameProgress;
  const auto& levels = save.LvlProgress;
  global.SetMoney(progress.money);
  global.SetLevel(progress.level, progress.exp);
  global.SetDifficult(progress.stagePassed);
  global.SetChoosenHero(progress.currentChar);
  global.SetChestProgress(save.Chest.rand);
  global.SetLevelStats(levels.bonusDmg, levels.bonusCritDmg, levels.bonusLootEarn, levels.bonusHealth,
                       levels.bonusSkill, levels.bonusSpeed, levels.upgradeLvl, levels.lvlNextUpg);
}

void GlobalController::Update() {
  _globalSystems->Execute();
}

void GlobalController::LateUpdate() {
  // A controller that is not the published one must not end the frame for the saves.
  if (_instance != this) return;
  EndPass();
}

void GlobalController::EndPass() {
  _globalSystems->Cleanup();
  _cleanSystems->Execute();
  _cleanSystems->Cleanup();
  // Every system of the frame has run: a flush asked for during it is carried out here.
  SaveController::EndOfFrame();
}

void GlobalController::SettleRecords() {
  // Tested before each pass: records already settled cost no pass, and if the third pass settles
  // them the loop stops there. After kSettlePasses passes it gives up and returns, settled or not.
  for (int pass = 0; pass < kSettlePasses && !SaveController::settled(); ++pass) {
    _globalSystems->Execute();
    EndPass();
  }
}

void GlobalController::OnApplicationPause(bool paused) {
  // _contexts is null until StartUp has begun.
  if (_contexts) _contexts->global->ReplacePauseStatus(paused);
}

void GlobalController::OnApplicationFocus(bool focused) {
  if (_contexts) _contexts->global->ReplaceFocusStatus(focused);
}

// Also runs for a controller whose start-up failed, hence the null checks. Engine services and the
// settle callback are withdrawn only when they belong to this controller, so a successor's stay in
// place.
void GlobalController::OnDestroy() {
  if (_services && ServicesOf(*_services->engine) == _services.get())
    AttachServices(*_services->engine, nullptr);
  if (_instance == this) SaveController::SetSettle({});
  if (_globalSystems) _globalSystems->TearDown();
  if (_cleanSystems) _cleanSystems->TearDown();
  if (_instance == this) _instance = nullptr;
}
