#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenLink.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenMemory.h"
#include "platform/tween/ValueTween.h"

// Making tweens. Each new tween is registered with TweenManager::global() and plays from the next update;
// with an engine running, the engine advances them (EnsureTweenHook).
// Targets outside this layer (interface rectangles, canvas groups, images, materials, trails) are tweened
// through a getter and a setter; link the tween to the target's object (LinkTo in TweenLink.h) when
// the target may be destroyed first.
namespace quarnel::tweens {

namespace detail {
// A new tween in pooled memory, registered with the manager.
template <class T, class... Args>
std::shared_ptr<T> Added(Args&&... args) {
  EnsureTweenHook();
  return TweenManager::global().Add(
      std::allocate_shared<T>(tweening::PoolAllocator<T>(), std::forward<Args>(args)...));
}
}  // namespace detail

template <class T>
std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(T)> setter, T end,
                                  float duration) {
  return detail::Added<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
}

inline std::shared_ptr<ValueTween<float>> Float(std::function<float()> getter,
                                                std::function<void(float)> setter, float end,
                                                float duration) {
  return To<float>(std::move(getter), std::move(setter), end, duration);
}

inline std::shared_ptr<ShakeTween> Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                         float duration, float strength, float vibrato = 10,
                                         float randomness = 90) {
  return detail::Added<ShakeTween>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                   randomness);
}

inline SequenceHandle NewSequence() {
  return detail::Added<Sequence>();
}

// Runs the callback once after the delay (a sequence of an interval and a callback).
inline SequenceHandle DelayedCall(float delay, Tween::Callback callback) {
  SequenceHandle sequence = NewSequence();
  sequence->AppendInterval(delay).AppendCallback(std::move(callback));
  return sequence;
}

}  // namespace quarnel::tweens
