/*
 * Steps visual effect components through fixed 0.02 s frames and checks what they leave on
 * renderers, scene objects and shader globals. Several tests hang on elapsed time, so their Step
 * counts are durations: 15 steps are 0.3 s. Components that read their fields on waking are put on
 * an inactive object, configured and then switched on. Nothing is displayed; the shared contexts
 * and shader globals are reset after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderGlobals.h"
#include "runtime/effects/CustomLightDir.h"
#include "runtime/effects/DirectionActivator.h"
#include "runtime/effects/Electric.h"
#include "runtime/effects/ParticleObjActive.h"
#include "runtime/effects/TrailParticleAnimComposer.h"
#include "runtime/effects/TrailReseter.h"
#include "tests/support/EngineHarness.h"

namespace {

using quarnel::Objects;
using quarnel::SceneObject;
using quarnel::Vector3;

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : h(Options()) {}
  // Static because the constructor calls it to initialise h, before the fixture's members exist.
  static quarnel::testing::HarnessOptions Options() {
    quarnel::testing::HarnessOptions o;
    o.frameDelta = 0.02;
    return o;
  }
  void SetUp() override {
    quarnel::render::RegisterRenderTypes();
    quarnel::render::RenderWorld::Of(h.engine()).Install(h.engine(), {quarnel::render::DisplayMode::None});
  }
  void TearDown() override {
    quarnel::render::ShaderGlobals::Reset();
    Contexts::sharedInstance().Reset();
  }

  quarnel::testing::EngineHarness h;
};

TEST_F(EffectsTest, LightningEndsFollowAndTheShapeRefreshesOnItsTimer) {
  SceneObject& a = Objects::Create("A");
  SceneObject& b = Objects::Create("B");
  a.transform().SetPosition({0, 0, 0});
  b.transform().SetPosition({8, 0, 0});
  SceneObject& line = Objects::Create("Line");
  // Kept inactive until both ends and the timeout are set, so the component does not wake with
  // empty pointers.
  line.SetActive(false);
  line.AddComponent<quarnel::render::LineRendererComponent>();
  auto& electric = line.AddComponent<Electric>();
  electric.transformPointA = &a.transform();
  electric.transformPointB = &b.transform();
  electric.timerTimeOut = 0.05f;
  line.SetActive(true);

  h.Step();  // first refresh
  const std::vector<Vector3> first = electric.points();
  // Five points over a distance of 8: the texture scale is 8 / 5 = 1.6 and the randomness 1.6 / 10
  // = 0.16. The first and last points sit exactly on the two objects; unjittered, the middle one
  // would be at x = 4.
  ASSERT_EQ(first.size(), 5u);
  EXPECT_FLOAT_EQ(electric.textureOffset().x, 0) << "the first refresh uses the previous amplitude, 0";
  EXPECT_FLOAT_EQ(electric.textureScale().x, 8.0f / 5.0f);
  EXPECT_FLOAT_EQ(electric.randomness(), (8.0f / 5.0f) / (2 * 5));
  EXPECT_EQ(first[0], (Vector3{0, 0, 0}));
  EXPECT_EQ(first[4], (Vector3{8, 0, 0}));
  EXPECT_NE(first[2], (Vector3{4, 0, 0})) << "inner points are jittered at once";
  // A shift of up to the randomness on each of three axes has a length of at most about 1.73 times
  // it, so the factor 1.8 leaves a little room: 0.16 * 1.8 = 0.288.
  EXPECT_LE((first[2] - Vector3{4, 0, 0}).magnitude(), electric.randomness() * 1.8f);

  h.Step();  // 0.02 s: no refresh
  EXPECT_EQ(electric.points()[2], first[2]);
  b.transform().SetPosition({8, 0, 2});
  // These two frames bring the time since the first refresh to 0.06 s, past the 0.05 s timeout.
  h.Step(2);  // past the timeout: a new shape, the end moved
  EXPECT_NE(electric.points()[2], first[2]);
  EXPECT_EQ(electric.points()[4], (Vector3{8, 0, 2}));
  auto* renderer = line.GetComponent<quarnel::render::LineRendererComponent>();
  // The renderer must hold the same end point as the component's own list, or the drawn line would
  // lag behind it.
  EXPECT_EQ(renderer->GetPosition(4), (Vector3{8, 0, 2}));
}

TEST_F(EffectsTest, SwitchingAParticleEffectOffTwiceWaitsForTheSecond) {
  SceneObject& effect = Objects::Create("Rage");
  SceneObject& sparks = Objects::Create("Sparks", &effect.transform());
  auto& particles = sparks.AddComponent<quarnel::render::ParticleSystemComponent>();
  // The wait before the object goes off depends on this lifetime: emission stops at once, while
  // particles already in the air get their 0.5 s to fade.
  particles.main.startLifetime = 0.5f;
  auto& active = effect.AddComponent<ParticleObjActive>();
  active.particles = {&particles};

  active.Active(true);
  EXPECT_TRUE(active.Active());
  EXPECT_TRUE(particles.emissionEnabled);
  active.Active(false);
  EXPECT_FALSE(particles.emissionEnabled);
  h.Step(15);  // 0.3 s
  active.Active(false);
  h.Step(15);  // 0.6 s after the first switch-off, 0.3 s after the second
  // The first wait would have ended at 0.5 s and cut the particles short. The second runs from 0.3
  // s to 0.8 s, so the object is still on at 0.6 s and off at 0.9 s.
  EXPECT_TRUE(sparks.activeSelf()) << "the first wait was dropped";
  h.Step(15);
  EXPECT_FALSE(sparks.activeSelf());
  EXPECT_TRUE(effect.activeSelf()) << "the effect's own object stays on";
}

TEST_F(EffectsTest, FacingTestKeepsOnlyObjectsLookingAlongTheDirection) {
  struct Case {
    float yaw;
    bool kept;
  };
  // The dot products of the forward direction with (1,0,0) are about 1, 0, 0 and 0.71. An object
  // at right angles is switched off, while one turned halfway stays.
  const Case cases[] = {{90, true}, {0, false}, {180, false}, {45, true}};  // forward (1,0,0) at yaw 90
  for (const Case& c : cases) {
    SceneObject& o = Objects::Create("Facing");
    o.transform().SetYaw(c.yaw);
    o.AddComponent<DirectionActivator>();
    h.Step();
    EXPECT_EQ(o.activeSelf(), c.kept) << c.yaw;
  }
}

TEST_F(EffectsTest, ReusedObjectShowsNoTrailOfItsLastUse) {
  SceneObject& bullet = Objects::Create("Bullet");
  auto& trail = bullet.AddComponent<quarnel::render::TrailRendererComponent>();
  bullet.AddComponent<TrailReseter>().r = &trail;
  for (int i = 0; i < 5; ++i) {
    bullet.transform().SetPosition({static_cast<float>(i), 0, 0});
    h.Step();
  }
  ASSERT_GT(trail.pointCount(), 0);
  bullet.SetActive(false);
  // The points go when the object is switched off, before it moves. Left in place, they would draw
  // a streak from x = 4 to x = 50 on the next use.
  EXPECT_EQ(trail.pointCount(), 0);
  bullet.transform().SetPosition({50, 0, 0});
  bullet.SetActive(true);
  EXPECT_EQ(trail.pointCount(), 0);
}

TEST_F(EffectsTest, SwingTrailRunsFromTheEntitysAnimationEvents) {
  SceneObject& swing = Objects::Create("Swing");
  swing.SetActive(false);  // wakes with its fields set, as a template copy does
  auto& trail = swing.AddComponent<quarnel::render::TrailRendererComponent>();
  trail.time = 0.4f;
  auto& composer = swing.AddComponent<TrailParticleAnimComposer>();
  composer.trail = {&trail};
  composer.beginAnim = "SwingBegin";
  composer.endAnim = "SwingEnd";
  composer.time = 0.2f;
  swing.SetActive(true);

  GameEntity* entity = Contexts::sharedInstance().game->CreateEntity();
  // Registers two callbacks in the entity's table under beginAnim and endAnim. The animation
  // events are then imitated by calling the entries by name.
  composer.InitComposer(entity);
  auto& table = *entity->animCatchedCustomEvent()->action;
  ASSERT_EQ(table.size(), 2u);
  table.at("SwingBegin")();
  EXPECT_TRUE(swing.activeSelf());
  table.at("SwingEnd")();
  // 0.1 s into the 0.2 s fade the trail is already shorter. Ten more frames make 0.3 s, by which
  // time the object has switched itself off.
  h.Step(5);
  EXPECT_LT(trail.time, 0.4f);
  h.Step(10);
  EXPECT_FALSE(swing.activeSelf());
  // The fade shrank trail.time itself, so a new swing has to restore the authored 0.4 or it would
  // start with a stunted trail.
  table.at("SwingBegin")();
  EXPECT_FLOAT_EQ(trail.time, 0.4f) << "the authored time comes back";

  EXPECT_THROW(composer.InitComposer(entity), quarnel::Error) << "the names are already in the table";

  // One name for both events would leave one callback in the table: refused, and nothing added.
  composer.endAnim = composer.beginAnim;
  GameEntity* fresh = Contexts::sharedInstance().game->CreateEntity();
  EXPECT_THROW(composer.InitComposer(fresh), quarnel::Error);
  EXPECT_FALSE(fresh->hasAnimCatchedCustomEvent());
}

TEST_F(EffectsTest, LightDirectionIsPublishedEveryFrame) {
  SceneObject& light = Objects::Create("Sun");
  light.AddComponent<CustomLightDir>();
  // Turned after the component is added, so the published value must come from the frame's update.
  // At yaw 90 forward is (1,0,0), within rounding of the sine and cosine, and w = 0 marks a
  // direction rather than a position.
  light.transform().SetYaw(90);
  h.Step();
  const auto* dir =
      quarnel::render::ShaderGlobals::GetVector(quarnel::render::PropertyToID("_CustomMainLightDir"));
  ASSERT_NE(dir, nullptr);
  EXPECT_NEAR(dir->x, 1, 1e-5);
  EXPECT_NEAR(dir->z, 0, 1e-5);
  EXPECT_FLOAT_EQ(dir->w, 0);
}

}  // namespace
