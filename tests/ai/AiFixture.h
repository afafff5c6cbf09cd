#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/core/AiFeature.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "runtime/core/Services.h"
#include "runtime/core/SystemTree.h"
#include "tests/support/EngineHarness.h"

namespace quarnel {
class Animator;
class SceneObject;
namespace navigation {
class NavMesh;
class NavMeshAgent;
}  // namespace navigation
}  // namespace quarnel

// The shared contexts emptied, a headless engine with the game's layers, a baked 60 x 60 floor around the
// origin, and the services the AI uses (the engine's navigation, views, ids and blueprints).
class AiFixture : public ::testing::Test {
 protected:
  AiFixture();
  ~AiFixture() override;

  Contexts& contexts() { return Contexts::sharedInstance(); }
  GameContext& game() { return *contexts().game; }
  static int Layer(const char* name);

  // The player: a bound object on the "Player" layer.
  GameEntity* Player(quarnel::Vector3 position);
  // An enemy as the arenas register it: a bound object on the "Enemy" layer with agent, obstacle and an
  // animator of the given parameters (bool "Activated", int "AttackState", triggers "Death" and "Melee"),
  // AI with the fight distance, RegisterEnemy of the type, the type's markers and a chosen weapon entity
  // with a shoot point. Asleep unless awake.
  GameEntity* Enemy(const std::string& type, quarnel::Vector3 position, float need, bool awake = true);
  GameEntity* WeaponOf(GameEntity* enemy);
  quarnel::Animator& AnimatorOf(GameEntity* enemy);
  // Steps the enemy's animator: true when the trigger "Death" took it to its death state.
  bool DeathPlayed(GameEntity* enemy);
  quarnel::navigation::NavMeshAgent& AgentOf(GameEntity* enemy);
  // A static box on the "Default" layer (or another), taken up by the physics at once.
  // Takes the floor out of the navigation: every query fails from then on.
  void RemoveFloor();
  int CountAssets(const std::string& asset);
  void Wall(quarnel::Vector3 center, quarnel::Vector3 size, const char* layer = "Default");

  // The AI's "Update" members as the play tree runs them: the type container, the shared machine, then
  // "Navigation"; the five regular types registered.
  std::unique_ptr<SystemTree> AiTree();

  // One pass of the tree: execute, then cleanup, with the frame's game time.
  void Pass(quarnel::ecs::Systems& tree, float dt = 1.0f / 60.0f);
  // Two passes: the types' features are made, then the enemies awake at spawn get their first state.
  void Settle(quarnel::ecs::Systems& tree);
  // Passes until the game time has advanced by `seconds`.
  void Run(quarnel::ecs::Systems& tree, float seconds, float dt = 1.0f / 60.0f);

  quarnel::testing::EngineHarness h;
  Services services;
  AiFeatureRegistry registry;
  quarnel::navigation::NavMesh* floor = nullptr;
};
