/*
 * Connects the HUD to the running game: registers its canvas in the Ui context, fills the level
 * caption, attaches the boss and player bars as listeners, and gives the play loop a system that
 * switches the HUD's reactive systems with the game state. SetCanvasSystem must have initialized
 * before the listener systems react, as they reach their bars through the stored canvas.
 */
#include "meta/hud/HudSystems.h"

#include <utility>

#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/HudWidgets.h"
#include "meta/widgets/Holders.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Label.h"

// The request travels as a new Game entity that carries the feature; the call itself adds nothing
// to the loop.
void RequestPlayLoopFeature(Contexts& contexts, std::shared_ptr<Feature> feature) {
  contexts.game->CreateEntity()->AddAddCustomFeature(std::move(feature));
}

HudDeactivateSystem::HudDeactivateSystem(GameContext& game, std::function<void()> deactivate,
                                         std::function<void()> activate)
    : ReactiveSystem(game, GameMatcher::GameState().Added()),
      _deactivate(std::move(deactivate)),
      _activate(std::move(activate)) {}

void HudDeactivateSystem::Execute(const std::vector<GameEntity*>& entities) {
  // Finishing is the one state that switches the HUD off; a change to another state calls
  // activate, even when the HUD is already on.
  if (entities.front()->gameState()->state == GameStateComponent::EState::Finishing) {
    if (_deactivate) _deactivate();
  } else if (_activate) {
    _activate();
  }
}

AddHudFeatures::AddHudFeatures(Contexts& contexts, std::function<void()> deactivate,
                               std::function<void()> activate)
    : _contexts(contexts), _deactivate(std::move(deactivate)), _activate(std::move(activate)) {}

// The system goes to the play loop, not into the HUD tree: there its own deactivate call would
// switch it off along with the others, and it would not see the state that turns them on again.
void AddHudFeatures::Initialize() {
  _feature->Add(std::make_shared<HudDeactivateSystem>(*_contexts.game, _deactivate, _activate));
  RequestPlayLoopFeature(_contexts, _feature);
}

void SetCanvasSystem::Initialize() {
  auto* canvas = quarnel::Objects::FindOfType<CanvasObj>(true);
  if (!canvas) throw quarnel::Error("the HUD scene has no CanvasObj");
  _contexts.ui->ReplaceCanvas(canvas);
  TotalGameContext& total = *_contexts.totalGame;
  // The canvas is stored by now, so a missing location or label costs only the caption.
  if (!total.hasLocation() || !canvas->levelField || !canvas->levelField->text) return;
  const LocationComponent& location = *total.location();
  // For location 3, stage 2 this gives the translated word, a space and 3_2.
  canvas->levelField->text->SetText(quarnel::locale::Format(
      "{0} {1}_{2}",
      {quarnel::locale::Localization::Shared().Text("Level"), location.currentLocation, location.stage}));
  canvas->levelField->object().SetActive(true);
}

SetUiBossListenersSystem::SetUiBossListenersSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::Boss().Added()), _contexts(contexts) {}

void SetUiBossListenersSystem::Execute(const std::vector<GameEntity*>& entities) {
  if (!_contexts.ui->hasCanvas()) return;
  GUIBossBar* bar = _contexts.ui->canvas()->obj->bossHealth;
  if (!bar) return;
  // Only the first boss of a batch is bound, as there is a single bar to show it.
  GameEntity* boss = entities.front();
  boss->AddGameHealthListener(bar);
  boss->AddAIActivatedListener(bar);
}

SetUiPlayerListenerSystem::SetUiPlayerListenerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::Player().Added()), _contexts(contexts) {}

void SetUiPlayerListenerSystem::Execute(const std::vector<GameEntity*>& entities) {
  if (!_contexts.ui->hasCanvas()) return;
  GUIHealthBar* bar = _contexts.ui->canvas()->obj->healthBar;
  if (!bar) return;
  GameEntity* player = entities.front();
  player->AddGameHealthListener(bar);
  // The first health change may come before the listener joins: show what the player has now.
  if (player->hasHealth()) bar->OnHealth(player, player->health()->value, player->health()->maxValue);
}
