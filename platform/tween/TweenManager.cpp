#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace quarnel {

TweenManager& TweenManager::global() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Update(float gameDelta, float realDelta) {
  const std::size_t count = tweens_.size();
  // The vector may grow (new tweens) or be cleared (KillAll) while callbacks run.
  for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
    Tween* tween = tweens_[i].get();
    if (tween->nested()) continue;
    // A target that throws (a getter or setter) would throw every frame: the tween is dropped.
    const float dt = tween->realTime() ? realDelta : gameDelta;
    if (!Guarded("tween", [&] { tween->Advance(dt); })) tween->Kill();
  }
  std::erase_if(tweens_, [](const TweenHandle& t) { return !t->IsActive() || t->nested(); });
}

void TweenManager::KillAll() {
  for (auto& tween : tweens_) tween->Kill();
  tweens_.clear();
}

}  // namespace quarnel
