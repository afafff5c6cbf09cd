/*
 * Runs the play scene. Awake starts the Create routine, which over several frames prepares the
 * services and location, builds the level and the system trees, loads the HUD and initialises the
 * trees. Until it sets init, Update and FixedUpdate do nothing. After that Update runs either the
 * full tree or the paused one, and OnDestroy takes down whatever was built.
 */
#include "runtime/roots/GameController.h"

#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/ShaderGlobals.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "runtime/debug/DeveloperMode.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/save/SaveController.h"
#include "runtime/services/EngineControllsService.h"

using quarnel::NextFrame;

namespace {
constexpr const char* kAmbientKeyword = "AMBIENTON";
}

GameController::~GameController() = default;

void GameController::Awake() {
  SetExecutionOrder(-1000, 0);
  StartRoutine(Create());
  SaveController::Instance();
}

void GameController::Start() {
  quarnel::render::ShaderGlobals::EnableKeyword(kAmbientKeyword);
}

quarnel::Routine GameController::Create() {
  _contexts = &ContextsOf(object().engine());
  // Stays false through the whole start-up; other code can rely on it turning true only after both
  // trees are initialised.
  _contexts->global->isLoaded(false);
  // Has to come before PrepareLocation, which takes the services from the GlobalController
  // instance. PrepareLocation in turn sets _services, which the level routine below needs.
  GlobalController::Init();
  PrepareLocation();

  auto finished = std::make_shared<bool>(false);
  StartRoutine(GameRegistry::global().buildLevel(*_contexts, *_services, finished));
  // The level routine does all its work in its first step; the start-up goes on in a later frame.
  do co_await NextFrame{};
  while (!*finished);

  GameEntity* camera = _contexts->game->CreateEntity();
  camera->AddCamera(minimapCamera);
  camera->isMinimapCamer(true);
  _aiSystems = std::make_shared<SystemTree>("AI");
  _customFeatures = std::make_shared<SystemTree>("Custom Feature");
  _systems = CreateSystems(GameRegistry::global(), *_contexts, *_services, _aiSystems, _customFeatures);
  _fixedSystems = CreateFixedSystems(GameRegistry::global(), *_contexts, *_services);
  // Built from the full tree, so that one must exist first.
  pausedSystems_ = CreatePausedSystems(*_systems);
  auto hud = quarnel::Engine::current().scenes().LoadSceneAsync("HUD", quarnel::LoadSceneMode::Additive);
  co_await hud;
  // A failed load is only logged; the start-up goes on without the HUD.
  if (hud->failed()) quarnel::Log::Error("play scene: the scene \"HUD\" could not be loaded");
  co_await NextFrame{};

  _fixedSystems->Initialize();
  _systems->Initialize();
  // Set after both Initialize calls, so no frame executes a tree that is not initialised.
  init = true;
  _contexts->global->isLoaded(true);
  _contexts->game->ReplaceGameState(GameStateComponent::EState::Game);
  SetBackAction();
}

void GameController::PrepareLocation() {
  auto& totalGame = *_contexts->totalGame;
  // A location already chosen is kept; the difficulty matters only when there is none, and a
  // missing difficulty counts as 0.
  if (!totalGame.hasLocation()) {
    const int difficulty = _contexts->global->hasDifficult() ? _contexts->global->difficult()->difficulty : 0;
    // The index counts from 0 and the stored location from 1: index 0 becomes location 1.
    totalGame.SetLocation(GameRegistry::global().locationIndexForDifficulty(difficulty) + 1, 1);
  }
  _services = &GlobalController::Instance().services();
  _services->pool->InitPool();
  auto* mainCamera = quarnel::render::CameraComponent::main();
  // Without a main camera the service gets a null transform.
  _services->controlls =
      std::make_unique<EngineControllsService>(*_contexts, mainCamera ? &mainCamera->transform() : nullptr);
  GameRegistry::global().applyLocationLook(*_contexts, *_services, totalGame.location()->currentLocation);
  _contexts->game->SetLocationConfig(
      GameRegistry::global().locationConfig(totalGame.location()->currentLocation));
}

void GameController::SetBackAction() {
  auto& global = *_contexts->global;
  if (!global.hasBackActions()) return;
  GameContext* game = _contexts->game;
  // Captures the game context, not this controller. Outside the Game state it does nothing, so
  // going back a second time while paused has no effect here.
  global.mutableBackActions()->action = [game] {
    if (game->hasGameState() && game->gameState()->state == GameStateComponent::EState::Game)
      game->ReplaceGameState(GameStateComponent::EState::Pause);
  };
}

// Both conditions are needed: a time scale of 0 in another state, or the Pause state while time
// still runs, keeps the full tree going.
bool GameController::Paused() const {
  GameContext& game = *_contexts->game;
  return quarnel::Time::timeScale() == 0 && game.hasGameState() &&
         game.gameState()->state == GameStateComponent::EState::Pause;
}

void GameController::Update() {
  if (!init) return;
  SystemTree& systems = Paused() ? *pausedSystems_ : *_systems;
  systems.Execute();
  systems.Cleanup();
  // Comes after this frame's pass, so the tree meets the flag in its next one.
  if (DeveloperMode::Enabled() && quarnel::Engine::current().input().GetKeyDown(quarnel::Key::P))
    _contexts->game->isBoosterTaken(true);
}

void GameController::FixedUpdate() {
  if (!init) return;
  _fixedSystems->Execute();
  _fixedSystems->Cleanup();
}

void GameController::OnDestroy() {
  quarnel::render::ShaderGlobals::DisableKeyword(kAmbientKeyword);
  // The trees are missing if the object is destroyed before Create got that far.
  if (_systems && _fixedSystems) {
    // Reactive systems in both trees are switched off and emptied before either TearDown, so
    // changes made while tearing down do not set them off.
    _systems->DeactivateReactiveSystems();
    _fixedSystems->DeactivateReactiveSystems();
    _systems->ClearReactiveSystems();
    _fixedSystems->ClearReactiveSystems();
    _systems->TearDown();
    _fixedSystems->TearDown();
  }
  // The action sits in the global context and would otherwise stay there after this controller is
  // gone.
  if (_contexts && _contexts->global->hasBackActions())
    _contexts->global->mutableBackActions()->action = nullptr;
}
