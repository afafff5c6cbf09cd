#pragma once

#include <functional>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace quarnel {

namespace tweening {
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return Vector2::Lerp(a, b, t);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return Vector3::Lerp(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}
}  // namespace tweening

// A value moved from its start to an end value through a getter and setter. Unless From() fixed it, the
// start is read when the tween starts playing (after its delay), so a "to" tween begins where the target is
// at that moment. Eases may overshoot: the value is not clamped between start and end.
template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter getter, Setter setter, T end, float duration)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(end),
        duration_(duration > 0 ? duration : 0) {}

  ValueTween& From(T start) {
    start_ = start;
    fixedStart_ = true;
    return *this;
  }
  T start() const { return start_; }
  T end() const { return end_; }

 protected:
  float Length() const override { return duration_; }
  void OnStart() override {
    if (!fixedStart_) start_ = getter_();
  }
  void Apply(float t, bool, bool) override { setter_(tweening::Lerp(start_, end_, EasedFraction(t))); }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  float duration_;
  bool fixedStart_ = false;
};

}  // namespace quarnel
