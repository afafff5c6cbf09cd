/*
 * Runs the virtual camera and its target group inside an engine, on a small scene loaded from a
 * template. In each step the group yields its weighted centre, and the virtual camera turns that
 * into a pose and writes it to the main camera's transform. With framesTargets off it leaves the
 * placement to game code and only adds noise on top. Tests change the targets, the gain or the
 * time scale, step the engine and compare the main camera with the expected pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

// The rig as a scene would author it: a group of the player (weight 1) and a target (0.35), a virtual
// camera looking at the group from 10 units at 60 degrees down, driving the main camera.
constexpr const char* kRig = R"({"kind": "template", "root": {"name": "Rig", "children": [
  {"name": "Player", "transform": {"position": {"x": 0, "y": 0, "z": 0}}},
  {"name": "Enemy", "transform": {"position": {"x": 13.5, "y": 0, "z": 0}}},
  {"name": "Group", "components": [{"type": "CameraTargetGroup", "fields": {"targets": [
     {"target": "Player#Transform", "weight": 1, "radius": 7},
     {"target": "Enemy#Transform", "weight": 0.35, "radius": 7}]}}]},
  {"name": "VCam", "transform": {"euler": {"x": 60, "y": 0, "z": 0}},
   "components": [{"type": "VirtualCamera", "fields": {"follow": "Group#Transform", "lookAt": "Group#Transform",
     "output": "MainCamera#Transform", "distance": 10, "damping": 1, "amplitudeGain": 0}}]},
  {"name": "MainCamera"}]}})";

// Game code that places the camera every frame, as the follow system does.
class Placer : public Behaviour {
 public:
  Transform* camera = nullptr;
  Vector3 position{0, 12, -7};
  Quaternion rotation = Quaternion::Euler(60, 30, 0);

 protected:
  // This writes the plain pose in Update, and the noise goes on top later in the same step. In the
  // opposite order the shake would be overwritten before a test could see it.
  void Update() override { camera->SetPositionAndRotation(position, rotation); }
};

// Compares angles the short way round, so that values on either side of 0 count as close.
float AngleDelta(float a, float b) {
  return std::fabs(std::remainder(a - b, 360.0f));
}

class VirtualCameraRig : public ::testing::Test {
 protected:
  EngineHarness h;
  SceneObject* rig = nullptr;
  VirtualCamera* vcam = nullptr;
  CameraTargetGroup* group = nullptr;
  Transform* camera = nullptr;
  Transform* player = nullptr;

  void SetUp() override {
    // The template names its components by type, so the camera types must be registered before it
    // is instantiated.
    RegisterCameraTypes();
    h.WriteContent("Test/Rig.json", kRig);
    rig = Objects::Instantiate("Test/Rig");
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use these
    // pointers unchecked.
    ASSERT_NE(rig, nullptr);
    vcam = rig->transform().Find("VCam")->GetComponent<VirtualCamera>();
    group = rig->transform().Find("Group")->GetComponent<CameraTargetGroup>();
    camera = rig->transform().Find("MainCamera");
    player = rig->transform().Find("Player");
    ASSERT_TRUE(vcam && group && camera && player);
  }
  // Ten units back along the view at 60 degrees down: for the point (10, 0, 0) this is about (10,
  // 8.66, -5).
  Vector3 Expected(Vector3 lookPoint) const {
    return lookPoint - Quaternion::Euler(60, 0, 0) * Vector3::forward() * 10;
  }
};

TEST_F(VirtualCameraRig, FramesTheWeightedGroupCentreFromItsDistance) {
  h.Step();
  // 13.5 * 0.35 / 1.35 puts the centre at x = 3.5, much nearer to the player than to the enemy.
  const Vector3 centre{13.5f * 0.35f / 1.35f, 0, 0};
  ASSERT_TRUE(group->Centre());
  EXPECT_NEAR(group->Centre()->x, centre.x, 1e-4f);
  EXPECT_EQ(group->firstTarget(), player);
  EXPECT_LT(Vector3::Distance(camera->position(), Expected(centre)), 1e-3f);  // first frame: no damping
  EXPECT_LT(Quaternion::Angle(camera->rotation(), Quaternion::Euler(60, 0, 0)), 0.01f);
}

TEST_F(VirtualCameraRig, DampsTowardsAMovedTargetHoldsAtZeroDeltaAndSnapsWhenInvalidated) {
  h.Step();
  // With the player as the only target, the point to look at jumps from x = 3.5 to 10. One damped
  // step leaves most of those 6.5 units open.
  group->Clear();
  group->AddTarget(*player, 1, 7);
  player->SetPosition({10, 0, 0});
  h.Step();
  const float gap = Vector3::Distance(camera->position(), Expected({10, 0, 0}));
  EXPECT_GT(gap, 1);
  // Time scale 0 makes the frame delta zero, so the camera must hold its place although it is
  // still short of its goal.
  Time::SetTimeScale(0);
  const Vector3 held = camera->position();
  h.Step(3);
  EXPECT_EQ(camera->position(), held);
  Time::SetTimeScale(1);
  h.Step(10);
  EXPECT_LT(Vector3::Distance(camera->position(), Expected({10, 0, 0})), gap);
  player->SetPosition({-20, 0, 0});
  // Makes the next step forget the damped pose and jump, as after a teleport; without it the
  // camera would glide across the 30 units.
  vcam->InvalidatePreviousState();
  h.Step();
  EXPECT_LT(Vector3::Distance(camera->position(), Expected({-20, 0, 0})), 1e-3f);
}

TEST_F(VirtualCameraRig, NoiseRidesOnTheGamesPlacementWithoutTouchingTheHeading) {
  vcam->framesTargets = false;
  auto& placer = Objects::Create("Follow").AddComponent<Placer>();
  placer.camera = camera;
  vcam->amplitudeGain = 0;
  h.Step();
  EXPECT_EQ(camera->position(), placer.position);  // resting gain 0: exactly the game's pose
  vcam->amplitudeGain = 4;                         // a critical hit
  bool shook = false;
  for (int i = 0; i < 30; ++i) {
    h.Step();
    const float offset = Vector3::Distance(camera->position(), placer.position);
    shook = shook || offset > 0.01f;
    EXPECT_LE(offset, vcam->noise.positionAmplitude.magnitude() * 4 + 1e-3f);
    // Position and roll may shake, but yaw and pitch must stay at the 30 and 60 degrees that the
    // game code set.
    EXPECT_LT(AngleDelta(camera->yaw(), 30), 0.01f);
    EXPECT_LT(AngleDelta(camera->eulerAngles().x, 60), 0.01f);
  }
  EXPECT_TRUE(shook);
}

// Here the camera still carries the last frame's noise when the next one is added. The offset must
// be taken from the resting pose each time, or 60 steps of noise would add up and drift past the
// bound.
TEST_F(VirtualCameraRig, NoiseDoesNotPileUpWhenNobodyPlacesTheCamera) {
  vcam->framesTargets = false;
  camera->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(60, 30, 0));
  vcam->amplitudeGain = 4;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    EXPECT_LE(Vector3::Distance(camera->position(), {1, 2, 3}),
              vcam->noise.positionAmplitude.magnitude() * 4 + 1e-3f);
    EXPECT_LT(AngleDelta(camera->yaw(), 30), 0.01f);
  }
}

// Without the enemy the centre falls back to the player at x = 0 and the radius to the player's
// own 7. With both gone there is no first target and no centre, rather than a dangling one.
TEST_F(VirtualCameraRig, DestroyedTargetsDropOutOfTheGroup) {
  h.Step();
  Objects::Destroy(rig->transform().Find("Enemy")->object());
  h.Step(2);
  ASSERT_TRUE(group->Centre());
  EXPECT_NEAR(group->Centre()->x, 0, 1e-5f);
  EXPECT_NEAR(group->Radius(), 7, 1e-5f);
  Objects::Destroy(player->object());
  h.Step(2);
  EXPECT_EQ(group->firstTarget(), nullptr);
  EXPECT_FALSE(group->Centre());
}

TEST_F(VirtualCameraRig, SwitchedOffItLeavesTheCameraAlone) {
  vcam->object().SetActive(false);
  camera->SetPosition({5, 5, 5});
  h.Step(3);
  EXPECT_EQ(camera->position(), (Vector3{5, 5, 5}));
  // Invalidated while switched off, so that the first step after switching on jumps to the framed
  // pose instead of gliding there from an old one.
  vcam->InvalidatePreviousState();
  vcam->object().SetActive(true);
  h.Step();
  EXPECT_LT(Vector3::Distance(camera->position(), Expected(*group->Centre())), 1e-3f);
}

}  // namespace
}  // namespace quarnel::testing
