/*
 * Draws a zigzag path of offsets once and then plays it back by local time. OnStart reads the
 * origin through the getter and fills points_; Apply finds the segment for t and writes origin
 * plus the interpolated offset. Apply needs points_ filled, which Tween::Goto ensures by calling
 * OnStart first.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace quarnel {

ShakeTween::ShakeTween(Getter getter, Setter setter, float duration, float strength, float vibrato,
                       float randomness)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      duration_(std::max(0.0f, duration)),
      strength_(strength),
      vibrato_(std::max(0.0f, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 360.0f)) {}

void ShakeTween::OnStart() {
  origin_ = getter_();
  // 0.5 s at vibrato 10 gives 5 segments and 6 points; the minimum of one leaves Apply a segment
  // to index.
  const int turns = std::max(1, static_cast<int>(std::lround(duration_ * vibrato_)));
  points_.assign(1, Vector3{});
  Random& random = Random::global();
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 1; i < turns; ++i) {
    const float a = angle * kDeg2Rad;
    points_.push_back({std::cos(a) * strength_, std::sin(a) * strength_, 0});
    angle += 180.0f + random.Range(-randomness_ * 0.5f, randomness_ * 0.5f);
  }
  points_.push_back(Vector3{});
}

void ShakeTween::Apply(float t, bool, bool) {
  const std::size_t segments = points_.size() - 1;
  if (duration_ <= 0 || t >= duration_) return setter_(origin_);
  const float scaled = t / duration_ * static_cast<float>(segments);
  const std::size_t i = std::min(segments - 1, static_cast<std::size_t>(scaled));
  setter_(origin_ + Vector3::Lerp(points_[i], points_[i + 1], scaled - static_cast<float>(i)));
}

}  // namespace quarnel
