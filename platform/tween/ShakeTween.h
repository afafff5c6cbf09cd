#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace quarnel {

// Shakes a position in its x-y plane: it moves in straight lines between random offsets of length strength,
// turning vibrato times per second, each new direction within +-randomness/2 degrees of the opposite of the
// last one, and is back at its start position when the tween ends. The offsets are drawn once, at the start,
// from the global generator, so playing backwards retraces the same path.
class ShakeTween final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  ShakeTween(Getter getter, Setter setter, float duration, float strength, float vibrato, float randomness);

 protected:
  float Length() const override { return duration_; }
  void OnStart() override;
  void Apply(float t, bool forward, bool withCallbacks) override;

 private:
  Getter getter_;
  Setter setter_;
  float duration_;
  float strength_;
  float vibrato_;
  float randomness_;
  Vector3 origin_;
  std::vector<Vector3> points_;  // offsets from the origin, the origin first and last
};

}  // namespace quarnel
