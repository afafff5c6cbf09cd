/*
 * Pins down the conventions of the vector, quaternion and matrix code: turning direction, order of
 * axes, and results for degenerate input. Vectors are compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace quarnel {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, RotateYTurnsForwardTowardRight) {
  ExpectNear(RotateY({0, 0, 1}, 90), {1, 0, 0});
  ExpectNear(RotateY({0, 0, 1}, -90), {-1, 0, 0});
  // Right turns to backward, and the height of 2 is untouched.
  ExpectNear(RotateY({1, 2, 0}, 90), {0, 2, -1});
  // The same convention as a yaw rotation.
  ExpectNear(Quaternion::Euler(0, 30, 0) * Vector3{0, 0, 1}, RotateY({0, 0, 1}, 30));
}

TEST(Math, LookRotationOfZeroIsIdentityAndOfDirectionsPointsThere) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  for (Vector3 d :
       {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}, Vector3{0, -1, 0}})
    ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
}

TEST(Math, EulerRoundTripsAndAppliesZThenXThenY) {
  const Vector3 angles{20, 250, 40};
  const Quaternion q = Quaternion::Euler(angles);
  ExpectNear(q.eulerAngles(), angles, 1e-3f);
  // The rightmost factor acts first: 40 about z, 20 about x, then 250 about y.
  const Quaternion manual = Quaternion::AngleAxis(250, Vector3::up()) *
                            Quaternion::AngleAxis(20, Vector3::right()) *
                            Quaternion::AngleAxis(40, Vector3::forward());
  ExpectNear(q * Vector3{1, 2, 3}, manual * Vector3{1, 2, 3});
}

TEST(Math, SlerpBetweenOppositeRotationsIsDeterministic) {
  const Quaternion a = Quaternion::LookRotation({0, 0, 1});
  const Quaternion b = Quaternion::LookRotation({0, 0, -1});
  const Quaternion m1 = Quaternion::Slerp(a, b, 0.5f), m2 = Quaternion::Slerp(a, b, 0.5f);
  EXPECT_EQ(m1, m2);
  // Any axis would do for a half turn, so only the angle is checked.
  EXPECT_NEAR(Quaternion::Angle(a, m1), 90.0f, 0.1f);
}

TEST(Math, MatrixTrsAndInverse) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scaling gives (0, 0, 2), the turn (2, 0, 0), and the offset (3, 2, 3).
  ExpectNear(m.MultiplyPoint({0, 0, 1}), {3, 2, 3});
  // Vectors skip the offset.
  ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint({5, -1, 7})), {5, -1, 7});
  Matrix4x4 singular;
  singular.at(0, 0) = 0;
  // A matrix without an inverse yields identity.
  const Matrix4x4 inv = singular.inverse();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(inv.m[i], Matrix4x4::identity().m[i]);
}

}  // namespace
}  // namespace quarnel
