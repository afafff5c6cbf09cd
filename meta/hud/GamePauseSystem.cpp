/*
 * Turns the platform's pause and focus changes into a switch of the game state from Game to Pause,
 * leaving other states alone.
 */
#include "meta/hud/GamePauseSystem.h"

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"

GamePauseSystem::GamePauseSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global,
                     {GlobalMatcher::PauseStatus().Added(), GlobalMatcher::FocusStatus().Added()}),
      _game(*contexts.game) {}

bool GamePauseSystem::Filter(GlobalEntity* entity) {
  if (!_game.hasGameState() || _game.gameState()->state != GameStateComponent::EState::Game) return false;
  // The focus flag reads the opposite way to the pause flag: its pauseStatus is true while
  // focused, so false means the focus was lost.
  return (entity->hasPauseStatus() && entity->pauseStatus()->pauseStatus) ||
         (entity->hasFocusStatus() && !entity->focusStatus()->pauseStatus);
}

void GamePauseSystem::Execute(const std::vector<GlobalEntity*>&) {
  _game.ReplaceGameState(GameStateComponent::EState::Pause);
}
