#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"

// A lost focus or an application pause pauses the run, only from the game state Game. Getting the focus
// back does not resume: only the pause window does.
class GamePauseSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit GamePauseSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GameContext& _game;
};
