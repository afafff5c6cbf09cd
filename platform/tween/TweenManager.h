#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace quarnel {

// The top-level tweens of the process, advanced once per frame. Tweens added during an update start in the
// next one; finished and killed tweens are dropped after each update (their holders keep valid handles).
class TweenManager {
 public:
  static TweenManager& global();

  template <class T>
  std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
    tweens_.push_back(tween);
    return tween;
  }
  // Game-time tweens move by gameDelta, real-time ones by realDelta.
  void Update(float gameDelta, float realDelta);
  // Kills every tween without callbacks.
  void KillAll();
  // Tweens still held (active, or inactive until the next update).
  std::size_t count() const { return tweens_.size(); }

 private:
  std::vector<TweenHandle> tweens_;
};

}  // namespace quarnel
