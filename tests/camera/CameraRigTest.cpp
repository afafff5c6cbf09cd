/*
 * Checks the camera mathematics without an engine: framing a point, the weighted centre and radius
 * of a group, noise, and the rig that joins them. The rig keeps a damped base pose from step to
 * step and adds noise only to the pose it returns, so shaking never feeds back into the framing.
 * Its first step, or the first after an invalidation, takes the wanted pose at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/camera/CameraRig.h"

namespace quarnel {
namespace {

// Measures the short way round: 359 and 1 differ by 2, not 358. Euler angles need this because -8
// may be read back as 352.
float AngleDelta(float a, float b) {
  return std::fabs(std::remainder(a - b, 360.0f));
}

TEST(CameraFraming, LooksAtThePointFromTheDistanceAlongTheRotation) {
  const Quaternion r = Quaternion::Euler(55, 30, 0);
  const CameraPose pose = Frame({1, 0, 2}, r, 12);
  // Going 12 units forward from the camera must lead back to the point. At 55 degrees down the
  // height is 12 * sin 55, about 9.8, hence the bound of 9.
  const Vector3 back = pose.position + r * Vector3::forward() * 12;
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);
  EXPECT_NEAR(back.z, 2, 1e-4f);
  EXPECT_GT(pose.position.y, 9);  // looking down from above
}

TEST(CameraFraming, WeightedGroupCentreAndRadius) {
  const std::vector<GroupMember> group{{{0, 0, 0}, 1, 7}, {{13.5f, 0, 0}, 0.35f, 7}};
  const auto centre = WeightedCentre(group);
  ASSERT_TRUE(centre);
  // 13.5 * 0.35 / 1.35 is 3.5. The radius is the largest distance to a member plus that member's
  // own radius: 3.5 + 7 for the first, 10 + 7 = 17 for the second.
  EXPECT_NEAR(centre->x, 13.5f * 0.35f / 1.35f, 1e-5f);
  EXPECT_NEAR(GroupRadius(group, *centre), 13.5f - centre->x + 7, 1e-4f);
  // A total weight of zero would mean dividing by zero, so there is no centre, just as for an
  // empty group.
  EXPECT_FALSE(WeightedCentre(std::vector<GroupMember>{{{1, 1, 1}, 0, 7}}));
  EXPECT_FALSE(WeightedCentre({}));
}

// The roll turns the camera about its own viewing axis, so it shows up as the z angle while yaw
// and pitch stay as they were.
TEST(CameraNoise, RollKeepsHeadingAndPitchWhileShaking) {
  const CameraPose pose{{0, 10, -5}, Quaternion::Euler(50, 30, 0)};
  for (const float roll : {-8.0f, 3.0f, 15.0f}) {
    const CameraPose shaken = AddNoise(pose, {{0.2f, -0.1f, 0}, roll});
    const Vector3 e = shaken.rotation.eulerAngles();
    EXPECT_LT(AngleDelta(e.y, 30), 0.01f) << roll;
    EXPECT_LT(AngleDelta(e.x, 50), 0.01f) << roll;
    EXPECT_LT(AngleDelta(e.z, roll), 0.01f) << roll;
  }
}

// Amplitude times gain gives bounds of 0.5 * 2 = 1 for x, 0.5 for y and 4 for the roll. An axis
// with no amplitude stays at exactly 0, and so does everything at gain 0.
TEST(CameraNoise, OffsetsStayWithinAmplitudeTimesGainAndVaryOverTime) {
  const NoiseProfile profile{{0.5f, 0.25f, 0}, 2, 3};
  float maxX = 0, maxRoll = 0;
  bool varies = false;
  NoiseOffset last = SampleNoise(profile, 0, 2);
  for (int i = 1; i < 2000; ++i) {
    const NoiseOffset n = SampleNoise(profile, i * 0.01f, 2);
    maxX = std::max(maxX, std::fabs(n.position.x));
    maxRoll = std::max(maxRoll, std::fabs(n.roll));
    EXPECT_LE(std::fabs(n.position.y), 0.25f * 2 + 1e-5f);
    EXPECT_EQ(n.position.z, 0);
    varies = varies || n.position.x != last.position.x;
    last = n;
  }
  EXPECT_TRUE(varies);
  EXPECT_LE(maxX, 0.5f * 2 + 1e-5f);
  // A lower bound as well, since noise stuck close to zero would pass the upper one.
  EXPECT_GT(maxX, 0.1f);
  EXPECT_LE(maxRoll, 2 * 2 + 1e-5f);
  const NoiseOffset none = SampleNoise(profile, 1.234f, 0);
  EXPECT_EQ(none.position, Vector3::zero());
  EXPECT_EQ(none.roll, 0);
}

class Rig : public ::testing::Test {
 protected:
  CameraRig rig;
  NoiseProfile noise;
  CameraPose At(Vector3 p) { return {p, Quaternion::Euler(60, 0, 0)}; }
};

TEST_F(Rig, InvalidPreviousStateSnapsThenDampingFollows) {
  EXPECT_EQ(rig.Step(At({0, 0, 0}), 1, 0.02f, noise, 0, 1).position, Vector3::zero());
  // With damping 1, a frame of 0.02 seconds covers less than a tenth of the 10 units.
  const CameraPose moved = rig.Step(At({10, 0, 0}), 1, 0.02f, noise, 0, 1);
  EXPECT_GT(moved.position.x, 0);
  EXPECT_LT(moved.position.x, 1);
  rig.InvalidatePreviousState();
  EXPECT_EQ(rig.Step(At({10, 0, 0}), 1, 0.02f, noise, 0, 1).position, (Vector3{10, 0, 0}));
}

// With a delta of zero neither the damping nor the noise may advance, so a paused game shows a
// still picture even in the middle of a shake.
TEST_F(Rig, ZeroDeltaHoldsPoseAndShakeStill) {
  rig.Step(At({0, 0, 0}), 1, 0.02f, noise, 1, 1);
  const CameraPose a = rig.Step(At({5, 0, 0}), 1, 0.02f, noise, 1, 1);
  const CameraPose b = rig.Step(At({5, 0, 0}), 1, 0, noise, 1, 1);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.rotation, b.rotation);
}

// Damping 0 lets the base pose match the framed one, so the whole remaining distance is noise. It
// is bounded by the length of the amplitude vector times the gain of 4.
TEST_F(Rig, NoiseIsAddedAfterFramingAndScalesWithTheGain) {
  const CameraPose framed = At({0, 10, -6});
  rig.Step(framed, 0, 0.5f, noise, 0, 1);
  const CameraPose calm = rig.Step(framed, 0, 0.5f, noise, 0, 1);
  EXPECT_EQ(calm.position, framed.position);
  const CameraPose shaken = rig.Step(framed, 0, 0.5f, noise, 4, 1);
  EXPECT_EQ(rig.basePose().position, framed.position);  // the framing itself is untouched
  const float offset = Vector3::Distance(shaken.position, framed.position);
  EXPECT_GT(offset, 0);
  EXPECT_LE(offset, noise.positionAmplitude.magnitude() * 4 + 1e-4f);
}

}  // namespace
}  // namespace quarnel
