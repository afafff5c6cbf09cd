/*
 * Checks the critically important traits of the damping function for floats and vectors: it closes
 * in on the target without passing it, at different frame lengths. The velocity is passed by
 * reference and carries the motion from one call to the next, so a caller keeps one for each value
 * it damps.
 */
#include <gtest/gtest.h>

#include "platform/camera/SmoothDamp.h"

namespace quarnel {
namespace {

TEST(SmoothDamp, ZeroDeltaHoldsStillAndKeepsTheVelocity) {
  float velocity = 3;
  EXPECT_EQ(SmoothDamp(2, 10, velocity, 1, 0), 2);
  EXPECT_EQ(velocity, 3);
  Vector3 v3{1, 2, 3};
  EXPECT_EQ(SmoothDamp(Vector3{1, 1, 1}, Vector3{5, 5, 5}, v3, 1, 0), (Vector3{1, 1, 1}));
  EXPECT_EQ(v3, (Vector3{1, 2, 3}));
}

TEST(SmoothDamp, ApproachesWithoutOvershootAtEveryFrameLength) {
  for (const float dt : {1.0f / 120, 1.0f / 60, 1.0f / 3}) {
    float value = 0, velocity = 0, last = 0;
    float afterOneSecond = 0;
    // The small tolerance keeps rounding in the summed time from dropping the last step.
    for (float t = dt; t <= 6 + 1e-4f; t += dt) {
      value = SmoothDamp(value, 10, velocity, 1, dt);
      EXPECT_GE(value, last) << "dt " << dt;  // monotone
      EXPECT_LE(value, 10) << "dt " << dt;
      last = value;
      if (t <= 1 + 1e-4f) afterOneSecond = value;
    }
    EXPECT_GT(afterOneSecond, 5) << "dt " << dt;
    EXPECT_LT(afterOneSecond, 10) << "dt " << dt;
    EXPECT_NEAR(value, 10, 0.05f) << "dt " << dt;
  }
}

TEST(SmoothDamp, LandsOnTheTargetInsteadOfPassingIt) {
  // At 50 units a second, 0.1 seconds would cover 5 units against a gap of 0.1. The result is held
  // at the target and the velocity cleared, so the next call does not start with leftover speed.
  float velocity = 50;  // moving fast towards a close target
  EXPECT_EQ(SmoothDamp(9.9f, 10, velocity, 1, 0.1f), 10);
  EXPECT_EQ(velocity, 0);
  velocity = 0;
  EXPECT_EQ(SmoothDamp(4, 4, velocity, 1, 0.1f), 4);
  EXPECT_EQ(velocity, 0);
}

// A smoothing time of 0 must not end in a division by zero.
TEST(SmoothDamp, ZeroSmoothingTimeIsGuarded) {
  float velocity = 0;
  const float out = SmoothDamp(0, 10, velocity, 0, 0.02f);
  EXPECT_TRUE(std::isfinite(out));
  EXPECT_LE(out, 10);
}

}  // namespace
}  // namespace quarnel
