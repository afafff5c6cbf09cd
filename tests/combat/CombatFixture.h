#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/core/Services.h"
#include "runtime/core/SystemTree.h"
#include "tests/support/EngineHarness.h"

namespace quarnel {
class SceneObject;
}

// The engine's physics service over the scene's colliders, counting the casts.
class CountingPhysics final : public IPhysicsService {
 public:
  explicit CountingPhysics(std::unique_ptr<IPhysicsService> engine) : engine_(std::move(engine)) {}
  int SphereCast(quarnel::Vector3 position, quarnel::Vector3 direction, float radius,
                 std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) override;
  void EmitCollision(IView& current, std::span<const quarnel::physics::SphereCastHit> hits) override;

  int casts = 0;

 private:
  std::unique_ptr<IPhysicsService> engine_;
};

// The shared contexts emptied, a headless engine with the game's layers, the engine's services over a small
// hand-made scene, and helpers to make characters, walls and bullets.
class CombatFixture : public ::testing::Test {
 protected:
  CombatFixture();
  ~CombatFixture() override;

  Contexts& contexts() { return Contexts::sharedInstance(); }
  GameContext& game() { return *contexts().game; }
  int Layer(const char* name) const;

  // An object with a bound view at the position, facing along `forward` (ground plane).
  GameEntity* Bound(quarnel::Vector3 position, int layer, quarnel::Vector3 forward = {0, 0, 1});
  // A character capsule (radius 0.5, 2 high, standing on y) with health on a layer; `awake` false makes a
  // sleeping enemy.
  GameEntity* Character(quarnel::Vector3 position, const char* layer, float health, bool ai = false,
                        bool awake = true);
  // A static box on the default layer.
  void Wall(quarnel::Vector3 center, quarnel::Vector3 size);
  // Removes every object of the scene (a new scene for the next case of a table).
  void ClearScene();
  // A bullet as a shot makes it, bound at once: radius 0.5, the mask given, flying along forward.
  GameEntity* Bullet(quarnel::Vector3 position, quarnel::Vector3 velocity, float damage, int mask = -1,
                     int weapon = -1);

  // Runs one step of the tree: execute, then cleanup.
  static void Step(quarnel::ecs::Systems& tree);
  // Sets the frame clock for the next pass (scaled time = real time).
  static void SetFrameDelta(float seconds);

  quarnel::testing::EngineHarness h;
  Services services;
  CountingPhysics* physics = nullptr;
  std::vector<quarnel::SceneObject*> objects;
};
