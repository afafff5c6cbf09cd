#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"

// The Global systems of the player level, bonuses and difficulty.

// Turns experience into levels and replaces the level when one was gained.
class CalculateLevelSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit CalculateLevelSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// Draws, keeps or clears the bonus offer after a level or bonus change (written in place, no event).
class GenerateNextLvlSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit GenerateNextLvlSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// Applies a chosen bonus and spends the point. A request without a current offer holding the id, or for
// an unknown bonus type, spends nothing.
class LevelUpSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit LevelUpSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// Mirrors the level and experience into the progress record.
class LevelSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit LevelSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};

// Mirrors the difficulty into the progress record.
class DifficultySystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit DifficultySystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};

// Mirrors the bonuses, the points spent and the offer into the level record.
class LevelStatsSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit LevelStatsSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};
