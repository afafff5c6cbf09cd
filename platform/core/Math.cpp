/*
 * Implements the vector, quaternion and matrix operations that the cameras and transforms build
 * on. Angles go in and out in degrees, and rotations are expected to be unit quaternions. Products
 * apply the right-hand operand first, for quaternions and matrices alike. Input without a usable
 * direction or inverse yields zero or identity instead of a division by nearly zero.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace quarnel {

Vector2 Vector2::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}

// A vector of length 1e-5 or less gives exactly zero; AngleAxis and LookRotation rely on that to
// detect a missing direction.
Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * conjugate(q) with two cross products, but only for a unit
// quaternion; any other length would distort the vector.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

// The quaternion holds the half angle: 90 degrees about up gives (0, 0.707, 0, 0.707), which turns
// forward into right. The axis may have any length above the normalizing limit; a zero axis means
// no rotation.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Rotation applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, Vector3::up()) * AngleAxis(d.x, Vector3::right()) *
         AngleAxis(d.z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler() for the y * x * z order.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  // Pitch is straight up or down, where yaw and roll turn about the same line and cannot be told
  // apart. Roll is set to 0 and yaw takes up both: Euler(90, 30, 10) reads back as about (90, 20,
  // 0).
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg * -1.0f;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  // fmod keeps the sign of its input, so negative angles are shifted by a full turn: -30 becomes
  // 330.
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Builds three perpendicular axes from the view direction and the up hint, then converts that
// matrix to a quaternion. A zero forward gives identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Up is parallel to forward or zero, so another helper axis is taken. World up serves unless
  // forward itself is close to vertical, where right is used.
  if (r.sqrMagnitude() == 0)
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  // Each branch takes the root of the largest usable component, so s stays well away from 0.
  // Turning to face backwards gives trace -1 + 1 - 1 = -1 and lands in the u.y branch with s = 4
  // and q = (0, 1, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = math::Clamp01(t);
  float cosT = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (cosT < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosT = -cosT;
  }
  float ka, kb;
  // For nearly equal rotations sin(theta) approaches 0 and the division below would lose
  // precision, so plain linear weights are used.
  if (cosT > 0.9995f) {
    ka = 1 - t;
    kb = t;
  } else {
    const float theta = std::acos(cosT);
    const float s = std::sin(theta);
    ka = std::sin((1 - t) * theta) / s;
    kb = std::sin(t * theta) / s;
  }
  Quaternion q{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
  // Linear weights shorten the quaternion a little, so the length is restored.
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The absolute value treats q and -q as equal, and the cap at 1 keeps acos from returning NaN
// after rounding. Identity against a 90 degree turn has a dot product of 0.707, so acos gives 45
// and the result is 90.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
      r.at(row, c) = sum;
    }
  return r;
}

// Treats p as having a fourth component of 1, so translation counts. The bottom row is ignored and
// there is no perspective divide.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion, in double for stability of nearly singular placements.
  double a[16], inv[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of the input times the first column of cofactors; the same cofactors are then
  // divided by it.
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and returns identity,
  // just like a scale of 0 on one axis.
  if (std::fabs(det) < 1e-20) return identity();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
  return r;
}

// Scales first, then rotates, then translates: each column is a rotated axis of scaled length. The
// bottom row is not written here and keeps the values of a default-built matrix.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  const Vector3 x = q * Vector3{s.x, 0, 0};
  const Vector3 y = q * Vector3{0, s.y, 0};
  const Vector3 z = q * Vector3{0, 0, s.z};
  Matrix4x4 r;
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
  return r;
}

// Agrees in direction with AngleAxis about up: 90 degrees turns (0, 0, 1) into (1, 0, 0). The
// height v.y is unchanged.
Vector3 RotateY(Vector3 v, float degrees) {
  const float a = degrees * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace quarnel
