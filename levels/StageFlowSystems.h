#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameArenaComponents.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

struct Services;
namespace quarnel {
class SceneManager;
}

namespace quarnel::levels {

// The stage bonus of experience: stage^0.3 * 500, truncated.
int StageFinishExp(int stage);

// The run's takings into the profile: experience, coins, crystals and weapons, each Global component
// replaced so that its mirror copies it into the save records.
void PayOutRun(Contexts& contexts);
// Every entity of the run (location, rewards, kills, boosters, revives) destroyed.
void ClearRun(Contexts& contexts);

// The time scale of a game state; false for the states that keep it (NextStage, unknown values).
bool TimeScaleOf(GameStateComponent::EState state, float& scale);

// A run ended with the boss dead: the difficulty rises by one.
class NextLevelStageSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit NextLevelStageSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// The game state sets the time scale.
class GameStateSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit GameStateSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override { return entity->hasGameState(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// Kept for its place in the feature; nothing is set up.
class AudioListenerSystem final : public ecs::IInitializeSystem {
 public:
  void Initialize() override {}
};

// The run is over: the play scene goes, the run pays out into the profile, time stops, the music ends.
class FinishGameSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  // The play scene is unloaded through the scenes of the services' engine.
  FinishGameSystem(Contexts& contexts, Services& services);
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  SceneManager& _scenes;
};

// The finish room was reached: stage bonus, maybe a crystal, and the next stage loads.
class FinishSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FinishSystem(Contexts& contexts);
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// Puts the end of a run on the file: once the run has paid out (the state Finish), asks for the flush,
// which happens at the end of the first frame whose records hold the whole pay-out.
class FinishSave final : public ecs::IExecuteSystem {
 public:
  explicit FinishSave(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& _game;
  std::unique_ptr<ecs::Collector<GameEntity>> _finished;
  bool _waiting = false;
};

// Back to the menu: the run is cleared, the cloud copy written and time runs again.
class EndOfGameSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit EndOfGameSystem(Contexts& contexts);
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

}  // namespace quarnel::levels
