// Controls and root-motion maths, and the particle composer's delay.
#include <gtest/gtest.h>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Objects.h"
#include "platform/render/RenderComponents.h"
#include "runtime/composers/AnimationComposers.h"
#include "runtime/composers/EffectComposers.h"
#include "runtime/services/EngineControllsService.h"
#include "tests/runtime/RuntimeFixture.h"

using quarnel::Vector2;
using quarnel::Vector3;

// Checks the pure maths with tables of hand-worked cases, and the components around it on objects
// built in the test. Stick input is turned by the camera's yaw, and an animator step is divided by
// the frame time and by a correction that depends on its direction. The particle composer is
// tested here too: it hands out its delay when disabled and starts emission again for a new
// entity.
TEST(Controls, StickTurnsByMinusTheCameraYaw) {
  struct Case {
    Vector2 axis;
    float yaw;
    Vector2 expected;
  } cases[] = {{{0, 1}, 0, {0, 1}},
               {{0, 1}, 90, {1, 0}},
               {{1, 0}, 90, {0, -1}},
               {{0, 1}, 180, {0, -1}},
               {{0, 1}, -90, {-1, 0}}};
  // At yaw 90, (0, 1) gives (1, 0) and (1, 0) gives (0, -1): a clockwise turn, with x' = x cos + y
  // sin and y' = y cos - x sin. Sine and cosine are not exact in float, hence the tolerance.
  for (const auto& c : cases) {
    const Vector2 turned = EngineControllsService::Turn(c.axis, c.yaw);
    EXPECT_NEAR(turned.x, c.expected.x, 1e-5f) << "yaw " << c.yaw;
    EXPECT_NEAR(turned.y, c.expected.y, 1e-5f) << "yaw " << c.yaw;
  }
}

TEST(RootMotion, SpeedCorrectionFollowsTheStepDirection) {
  const Vector3 forward{0, 0, 1};
  struct Case {
    Vector3 step;
    float expected;
  } cases[] = {
      {{0, 0, 2}, 0.875f},              // straight ahead
      {{0.6614378f, 0, 0.75f}, 0.75f},  // dot 0.75: the largest boost
      {{0.9682458f, 0, 0.25f}, 1.0f},   // dot 0.25: none
      {{1, 0, 0}, 1.0f},                // sideways
      {{0, 0, -1}, 1.0f},               // backwards
      {{0, 0, 0}, 1.0f},                // no step
  };
  // The result is used as a divisor, so 0.75 raises the speed by a third and 1 leaves it alone.
  // The two slanted steps have length 1, so their z is the dot product with forward.
  for (const auto& c : cases)
    EXPECT_NEAR(AnimationMoveObj::SpeedCorrection(c.step, forward), c.expected, 1e-4f)
        << c.step.x << "," << c.step.z;
}

class RootMotionTest : public RuntimeFixture {};

TEST_F(RootMotionTest, ZeroDeltaTimeKeepsTheLastSpeedAndTakesTheRotation) {
  auto& object = quarnel::Objects::Create("Model");
  auto& move = object.AddComponent<AnimationMoveObj>();
  auto& animator = object.AddComponent<quarnel::Animator>();
  move.OnAnimatorMove(animator, {0, 0, 0.875f}, quarnel::Quaternion::identity(), 0.5f);
  EXPECT_NEAR(move.currentSpeed().z, 2.0f, 1e-5f);  // 0.875 / 0.5 / 0.875
  const auto turn = quarnel::Quaternion::Euler(0, 10, 0);
  // A step of 5 over a time of 0 has no finite speed: the old speed of 2 stays, while the rotation
  // is still taken.
  move.OnAnimatorMove(animator, {0, 0, 5}, turn, 0.0f);
  EXPECT_NEAR(move.currentSpeed().z, 2.0f, 1e-5f);
  EXPECT_EQ(move.rotationSpeed(), turn);
}

TEST_F(RootMotionTest, ParticleDisableReturnsTheStartLifetimeAndStopsEveryEmission) {
  auto& object = quarnel::Objects::Create("Effect");
  auto& main = object.AddComponent<quarnel::render::ParticleSystemComponent>();
  auto& other = object.AddComponent<quarnel::render::ParticleSystemComponent>();
  main.main.startLifetime = 2.0f;
  auto& composer = object.AddComponent<ParticleComposer>();
  composer.main = &main;
  composer.other = {&other};
  EXPECT_FLOAT_EQ(composer.Disable(), 2.0f);
  EXPECT_FALSE(main.emissionEnabled);
  EXPECT_FALSE(other.emissionEnabled);

  GameEntity* entity = contexts().game->CreateEntity();
  composer.InitComposer(entity);
  EXPECT_TRUE(main.emissionEnabled);
  EXPECT_TRUE(other.emissionEnabled);
  ASSERT_TRUE(entity->hasDisableObject());
  EXPECT_EQ(entity->disableObject()->disable, &composer);
}

TEST_F(RootMotionTest, ControlsFollowTheCamerasYaw) {
  quarnel::SceneObject& camera = quarnel::Objects::Create("Camera");
  EngineControllsService controls(contexts(), &camera.transform());
  EngineControllsService unturned(contexts(), nullptr);
  // Turned after the service was built: the yaw is read from the transform at each call, not kept
  // from construction.
  camera.transform().SetYaw(90);
  const Vector2 up = controls.GetControlls({0, 1});
  EXPECT_NEAR(up.x, 1, 1e-5f);
  EXPECT_NEAR(up.y, 0, 1e-5f);
  camera.transform().SetYaw(0);
  const Vector2 still = controls.GetControlls({0, 1});
  EXPECT_NEAR(still.x, 0, 1e-5f);
  EXPECT_NEAR(still.y, 1, 1e-5f);
  // No camera means no turning, so the axis comes back exactly and needs no tolerance.
  EXPECT_EQ(unturned.GetControlls({0.5f, -1}), (Vector2{0.5f, -1}));
}
