#include "meta/hud/GamePauseSystem.h"

GamePauseSystem::GamePauseSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global,
                     {GlobalMatcher::PauseStatus().Added(), GlobalMatcher::FocusStatus().Added()}),
      _game(*contexts.game) {}

bool GamePauseSystem::Filter(GlobalEntity* entity) {
  if (!_game.hasGameState() || _game.gameState()->state != GameStateComponent::EState::Game) return false;
  return (entity->hasPauseStatus() && entity->pauseStatus()->pauseStatus) ||
         (entity->hasFocusStatus() && !entity->focusStatus()->pauseStatus);
}

void GamePauseSystem::Execute(const std::vector<GlobalEntity*>&) {
  _game.ReplaceGameState(GameStateComponent::EState::Pause);
}
