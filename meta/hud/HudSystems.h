#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

// Hands a feature to the play loop: a Game entity with AddCustomFeature, appended by the play loop's
// AddCustomFeatureSystem to its "Custom Feature" container.
void RequestPlayLoopFeature(Contexts& contexts, std::shared_ptr<Feature> feature);

// While a run is finishing the HUD's reactive systems are switched off; any other state switches them on.
class HudDeactivateSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  HudDeactivateSystem(GameContext& game, std::function<void()> deactivate, std::function<void()> activate);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity* entity) override { return entity->hasGameState(); }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  std::function<void()> _deactivate;
  std::function<void()> _activate;
};

// Injects the feature "HUD" holding HudDeactivateSystem into the play loop.
class AddHudFeatures final : public quarnel::ecs::IInitializeSystem {
 public:
  AddHudFeatures(Contexts& contexts, std::function<void()> deactivate, std::function<void()> activate);
  void Initialize() override;

 private:
  Contexts& _contexts;
  std::function<void()> _deactivate;
  std::function<void()> _activate;
  std::shared_ptr<SystemTree> _feature = std::make_shared<SystemTree>("HUD");
};

// Makes the scene's CanvasObj the Ui unique Canvas and writes the level caption "{0} {1}_{2}".
class SetCanvasSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  explicit SetCanvasSystem(Contexts& contexts) : _contexts(contexts) {}
  void Initialize() override;

 private:
  Contexts& _contexts;
};

// Connects the boss bar to the first boss of the play scene.
class SetUiBossListenersSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit SetUiBossListenersSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Connects the health bar to the player.
class SetUiPlayerListenerSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit SetUiPlayerListenerSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};
