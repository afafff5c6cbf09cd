#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;
namespace quarnel {
class Sequence;
class SceneObject;
class Transform;
}  // namespace quarnel

// The hero on the stand: its model is requested whenever the shown hero changes (and only then).
class CurrentPlayerSystem final : public quarnel::ecs::ReactiveSystem<UiEntity>,
                                  public quarnel::ecs::IInitializeSystem {
 public:
  // services may be null (tests): the request then carries no id.
  CurrentPlayerSystem(Contexts& contexts, Services* services, quarnel::Transform* placeHolder);
  void Initialize() override;

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services* _services;
  quarnel::Transform* _currentHolder;
  quarnel::ecs::Group<GameEntity>& _playerGroup;
  std::vector<GameEntity*> _buffer;
};

// The weapon shown follows the shown hero's equipped weapon: on an equip change, a hero change, a new
// preview hero or a browse.
class RefreshChooseObj final : public quarnel::ecs::IReactiveSystem {
 public:
  explicit RefreshChooseObj(Contexts& contexts);
  void Execute() override;
  void Activate() override;
  void Deactivate() override;
  void Clear() override;

 private:
  Contexts& _contexts;
  std::unique_ptr<quarnel::ecs::Collector<GlobalEntity>> _global;
  std::unique_ptr<quarnel::ecs::Collector<UiEntity>> _ui;
  std::unique_ptr<quarnel::ecs::Collector<GameEntity>> _game;
};

// Puts the shown weapon's model into the preview hero's hand; one instance per model, kept and reused.
// On the craft page the hand keeps its weapon.
class CurrentPlayerWeaponHoldSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit CurrentPlayerWeaponHoldSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _playerGroup;
  std::vector<GameEntity*> _buffer;
  std::map<std::string, quarnel::SceneObject*> _weaponPool;
  quarnel::SceneObject* _poolRoot = nullptr;
};

// Hands the preview hero's animator to the Ui entity that drives its idle variants.
class AnimPlayerSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AnimPlayerSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  UiContext& _ui;
};

// Idle variants 0, then 2, 1, 3, 2, 1, 3, ..., each for 8 s: "IdleType" is set, and a held sequence
// replaces the state when its wait ends.
class UiAnimationStateSystem final : public quarnel::ecs::ReactiveSystem<UiEntity>,
                                     public quarnel::ecs::ITearDownSystem {
 public:
  explicit UiAnimationStateSystem(Contexts& contexts);
  void TearDown() override;
  // The variant after `state` in the cycle 2, 1, 3.
  static int NextState(int state) { return (state + 1) % 3 + 1; }

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  GameContext& _game;
  std::shared_ptr<quarnel::Sequence> _pending;
};
