/*
 * Moves a run from stage to stage and finally into the player's profile. Flags on the game context
 * drive it: FinishStage grants the stage bonus and loads the next stage, FinishGame pays the run
 * out and sets the state Finish, and EndOfGame clears the run and returns to the menu. The takings
 * collect in the totalGame context and the profile lives in the global one, so PayOutRun has to
 * come before ClearRun. FinishSave watches for the state Finish to know when the pay-out is done
 * and a flush may be requested.
 */
#include "levels/StageFlowSystems.h"

#include <cmath>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "data/values/ProgressLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "runtime/save/SaveController.h"

namespace quarnel::levels {

namespace {
constexpr float kCrystalChance = 0.3f;
}

// Stage 1 gives 500 and stage 2 gives 615. The stage must not be negative, because pow has no real
// result there.
int StageFinishExp(int stage) {
  return static_cast<int>(std::pow(static_cast<float>(stage), 0.3f) * 500.0f);
}

// When the result is false, scale is left untouched, so the caller must not apply it.
bool TimeScaleOf(GameStateComponent::EState state, float& scale) {
  using S = GameStateComponent::EState;
  switch (state) {
    case S::Game:
    case S::Finishing:
      scale = 1;
      return true;
    case S::Pause:
    case S::Finish:
    case S::Booster:
    case S::Revive:
      scale = 0;
      return true;
    default:
      return false;
  }
}

NextLevelStageSystem::NextLevelStageSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::FinishGame().Added()), _contexts(contexts) {}

// The test is on the whole context, not the flagged entity: a run ended without the boss killed
// leaves the difficulty alone.
bool NextLevelStageSystem::Filter(GameEntity*) {
  return _contexts.game->isBossKilled();
}

void NextLevelStageSystem::Execute(const std::vector<GameEntity*>&) {
  auto& global = *_contexts.global;
  // A missing component counts as 0, so the first win sets the difficulty to 1.
  const int difficulty = global.hasDifficult() ? global.difficult()->difficulty : 0;
  global.ReplaceDifficult(difficulty + 1);
}

GameStateSystem::GameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::GameState().Added()), _contexts(contexts) {}

void GameStateSystem::Execute(const std::vector<GameEntity*>& entities) {
  float scale = 1;
  if (TimeScaleOf(entities.front()->gameState()->state, scale)) _contexts.game->ReplaceTimeDelta(scale, -1);
}

FinishGameSystem::FinishGameSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::FinishGame().Added()),
      _contexts(contexts),
      _scenes(services.engine->scenes()) {}

// Missing takings count as 0, and a profile component that is absent is skipped, not created. The
// run's own entities are only read, so a second call would pay the same takings again.
void PayOutRun(Contexts& contexts) {
  auto& global = *contexts.global;
  auto& run = *contexts.totalGame;
  const int exp = run.hasCollectedExp() ? run.collectedExp()->exp : 0;
  const int coins = run.hasAllRewards() ? run.allRewards()->collected : 0;
  const int crystals = run.hasAllRewards() ? run.allRewards()->crystals : 0;
  using ProgressLimits::AddCapped;
  // Only the experience grows here; the level value is written back unchanged.
  if (global.hasLevel())
    global.ReplaceLevel(global.level()->value, AddCapped(global.level()->exp, exp, ProgressLimits::kMaxExp));
  if (global.hasMoney())
    global.ReplaceMoney(AddCapped(global.money()->Value(), coins, ProgressLimits::kMaxCurrency));
  if (global.hasPremium())
    global.ReplacePremium(AddCapped(global.premium()->Value(), crystals, ProgressLimits::kMaxCurrency));
  if (run.hasAllRewards() && run.allRewards()->weapons)
    for (const auto& weapon : *run.allRewards()->weapons) {
      // The reward carries only an id and a level, so the weapon's type comes from the
      // configuration; an unknown id is logged and the other weapons are still kept.
      const SCRWeapon* configured = SCRWeapons::Instance().Find(weapon.id);
      if (!configured) {
        Log::Error("run: weapon " + std::to_string(weapon.id) + " is not in the weapon list; it is not kept");
        continue;
      }
      global.CreateEntity()->AddWeaponToInventory(configured->type, weapon.id, weapon.level);
    }
  // The value stays the same; the replacement itself is what makes the mirror copy it.
  if (global.hasWeaponsEquip()) global.ReplaceWeaponsEquip(global.weaponsEquip()->chars);
  // The mirrors take the pay-out into the records over the next passes; the end-of-run write waits for them.
  SaveController::Touch();
}

void ClearRun(Contexts& contexts) {
  // The entities are gathered in a local list first, so destroying them does not disturb the loop.
  std::vector<TotalGameEntity*> run;
  for (TotalGameEntity* entity : contexts.totalGame->GetEntities(run)) entity->Destroy();
}

void FinishGameSystem::Execute(const std::vector<GameEntity*>&) {
  _scenes.UnloadSceneAsync(_scenes.activeScene().name());
  // Must precede the state change below, since FinishSave takes Finish to mean that the pay-out is
  // complete.
  PayOutRun(_contexts);
  _contexts.game->ReplaceGameState(GameStateComponent::EState::Finish);
  _contexts.audio->CreateEntity()->AddSetSound("", 1, 0, false, true, false);
}

FinishSystem::FinishSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::FinishStage().Added()), _contexts(contexts) {}

void FinishSystem::Execute(const std::vector<GameEntity*>&) {
  auto& run = *_contexts.totalGame;
  if (!run.hasLocation()) run.SetLocation(1, 1);
  // A copy, because the bonus and the next stage number are both worked out from the stage just
  // finished while the component is replaced at the end.
  const LocationComponent location = *run.location();
  _contexts.game->CreateEntity()->AddRewardExp(StageFinishExp(location.stage));
  // The random draw comes first, so it uses up a value even when the run has no rewards component.
  if (Random::global().Value() < kCrystalChance && run.hasAllRewards())
    run.MutateAllRewards([](AllRewardsComponent& rewards) { rewards.crystals += 1; });
  _contexts.global->ReplaceLoadedScene("PlayScene", LoadedSceneComponent::ETypeScene::Loading);
  run.ReplaceLocation(location.currentLocation, location.stage + 1);
}

FinishSave::FinishSave(Contexts& contexts)
    : _game(*contexts.game), _finished(contexts.game->CreateCollector({GameMatcher::FinishGame().Added()})) {}

// Polls on each call instead of reacting, because the state may turn to Finish in a later pass
// than the flag. _waiting remembers the flag after the collector is emptied, and clearing it
// limits each finish to one request.
void FinishSave::Execute() {
  if (_finished->count() > 0) {
    _finished->ClearCollectedEntities();
    _waiting = true;
  }
  // The pay-out ends in the state Finish; a run left from the pause window pays out a pass after the flag.
  if (!_waiting || !_game.hasGameState() || _game.gameState()->state != GameStateComponent::EState::Finish)
    return;
  _waiting = false;
  SaveController::RequestFlush();
}

EndOfGameSystem::EndOfGameSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::EndOfGame().Added()), _contexts(contexts) {}

void EndOfGameSystem::Execute(const std::vector<GameEntity*>&) {
  // Destroys the rewards too, so whatever the profile should keep must have been paid out by now.
  ClearRun(_contexts);
  _contexts.global->ReplaceLoadedScene("MainMenu", LoadedSceneComponent::ETypeScene::Loading);
  GameRegistry::global().servicesSaveGame();
  // The state Finish maps to a time scale of 0, so the menu needs time started again explicitly.
  Time::SetTimeScale(1);
}

}  // namespace quarnel::levels
