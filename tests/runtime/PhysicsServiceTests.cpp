// The physics service: casts that reach the views behind the colliders.
#include <gtest/gtest.h>

#include <array>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/Objects.h"
#include "platform/physics/Physics.h"
#include "runtime/services/EngineNavigationService.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/view/EngineView.h"
#include "tests/runtime/RuntimeFixture.h"

// Casts a sphere among bound views, a plain collider and a trigger, then turns the hits into
// entity ids on the shooter. A request needs one step before its view is used, and a collider
// moved by hand needs a transform sync before the cast can count on its new place. The navigation
// service is checked here as well, in a scene without a mesh.
class PhysicsServiceTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/Target.json", R"({"kind": "template", "root": {"name": "Target", "components": [
      {"type": "EngineView"}, {"type": "SphereCollider", "fields": {"radius": 0.5}}]}})");
    h.WriteContent("Test/Wall.json", R"({"kind": "template", "root": {"name": "Wall", "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.5}}]}})");
    h.WriteContent("Test/Zone.json", R"({"kind": "template", "root": {"name": "Zone", "components": [
      {"type": "EngineView"}, {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}}]}})");
    StartIn("PlayScene");
  }
  GameEntity* Bound(const std::string& path, quarnel::Vector3 at) {
    GameEntity* entity = RequestView(path, at);
    h.Step();
    return entity;
  }
};

TEST_F(PhysicsServiceTest, ACastReachesOnlyViewsWithinItsRadiusAndSkipsTriggers) {
  GameEntity* shooter = Bound("Test/Plain", {0, 0, 0});
  GameEntity* near = Bound("Test/Target", {0, 0, 0.9f});
  quarnel::Objects::Instantiate("Test/Wall")->transform().SetPosition({0.2f, 0, 0.9f});  // no view: skipped
  Bound("Test/Zone", {-0.2f, 0, 0.9f});  // a trigger: ignored by the cast
  Bound("Test/Target", {0, 0, 5});       // beyond the cast's distance (= its radius)
  quarnel::physics::Physics::current().SyncTransforms();
  EnginePhysicsService physics(contexts(), h.engine());
  std::array<quarnel::physics::SphereCastHit, 8> hits;
  // The sphere of radius 0.5 travels 0.5 along z and so reaches z = 1: the target at 0.9 begins at
  // 0.4, the far one only at 4.5.
  const int count = physics.SphereCast({0, 0, 0}, {0, 0, 1}, 0.5f, hits, -1);
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(h.LogOf(quarnel::LogType::Exception).empty());
  // The wall is one of the two hits and drops out only here, for want of a view. The span ends at
  // count, as the rest of the array holds no hits.
  physics.EmitCollision(*shooter->view()->view, std::span(hits.data(), count));
  ASSERT_TRUE(shooter->hasIdCollider());
  EXPECT_EQ(*shooter->idCollider()->value, std::vector<int>{near->id()->value});
}

TEST_F(PhysicsServiceTest, WithoutANavigationMeshSamplingFailsAndLeavesZero) {
  EngineNavigationService navigation(contexts(), h.engine());
  // Starts at nines so that zero can only come from the failed call. Zero is also a real position,
  // so callers have to go by the returned bool.
  quarnel::Vector3 result{9, 9, 9};
  EXPECT_FALSE(navigation.SamplePosition({3, 0, 3}, result));
  EXPECT_EQ(result, quarnel::Vector3::zero());
  result = {9, 9, 9};
  EXPECT_FALSE(navigation.SetRandomPosition({0, 0, 0}, 2, 3, result));
  EXPECT_EQ(result, quarnel::Vector3::zero());
}
