/*
 * Keeps a playback position and turns its changes into calls on the subclass. Advance, Complete
 * and Restart all move through Goto, which clamps the position, starts the tween once its delay
 * has passed and calls Apply when the local time has changed. Reaching the end leads to
 * FinishForward. Once active_ is cleared nothing here sets it again, so the play calls leave a
 * killed tween alone.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace quarnel {

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // EasedFraction prefers a curve over the ease, so an earlier curve has to go for this ease to
  // count.
  curve_.reset();
  return *this;
}

Tween& Tween::SetEase(Curve curve) {
  curve_ = std::move(curve);
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  realTime_ = realTime;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
  link_ = std::move(alive);
  return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnRewind(Callback callback) {
  onRewind_ = std::move(callback);
  return *this;
}

void Tween::Play() {
  if (!active_) return;
  // At the end there is nothing left to play forward, except for a tween of zero duration: its
  // position 0 is already the end, yet it must still start and complete.
  playing_ = backwards_ ? position_ > 0 : position_ < Duration() || !started_;
}

void Tween::Pause() {
  playing_ = false;
}

void Tween::PlayForward() {
  if (!active_) return;
  backwards_ = false;
  Play();
}

void Tween::PlayBackwards() {
  if (!active_) return;
  backwards_ = true;
  Play();
}

void Tween::Kill() {
  active_ = false;
  playing_ = false;
}

void Tween::Complete(bool withCallbacks) {
  if (!active_ || (complete_ && position_ >= Duration())) return;
  backwards_ = false;
  Goto(Duration(), withCallbacks);
  FinishForward(withCallbacks);
}

void Tween::Restart() {
  if (!active_) return;
  // started_ stays set, so a tween that has run returns to the start value it captured before;
  // Replay clears it and captures anew.
  Goto(0, false);
  complete_ = false;
  backwards_ = false;
  playing_ = true;
}

void Tween::Replay() {
  if (!active_) return;
  Unstart();
  backwards_ = false;
  playing_ = true;
}

void Tween::Unstart() {
  position_ = 0;
  // No local time is negative, so the next Goto after starting cannot mistake its value for one
  // already applied.
  applied_ = -1;
  started_ = false;
  complete_ = false;
}

float Tween::EasedFraction(float t) const {
  const float length = Length();
  // A zero length counts as finished, which avoids the division and yields the end value.
  const float f = length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
  return curve_ ? curve_->Evaluate(f) : Evaluate(ease_, f);
}

bool Tween::Goto(float position, bool withCallbacks) {
  position = std::clamp(position, 0.0f, Duration());
  // Compared before position_ is overwritten; an unchanged position counts as forward, so a tween
  // of zero duration can start.
  const bool forward = position >= position_;
  position_ = position;
  if (!started_) {
    if (!forward || position < delay_) return false;
    started_ = true;
    OnStart();
  }
  // With delay 1 and length 2, position 1.5 is local time 0.5; moving back into the delay holds
  // local time 0.
  const float local = std::clamp(position - delay_, 0.0f, Length());
  if (local == applied_) return false;
  applied_ = local;
  Apply(local, forward, withCallbacks);
  return true;
}

void Tween::Run(const Callback& callback, const char* what) {
  if (callback) Guarded(what, callback);
}

void Tween::FinishForward(bool withCallbacks) {
  // Both flags are set before the callback runs, so that a change of direction made in it is not
  // overwritten.
  playing_ = false;
  complete_ = true;
  if (withCallbacks) Run(onComplete_, "tween complete callback");
  // The callback may have started it again (played backwards) or killed it.
  if (autoKill_ && !nested_) Kill();
}

void Tween::Advance(float dt) {
  if (!active_) return;
  // Checked ahead of playing_, so a paused tween is dropped with its object too.
  if (link_ && !link_()) return Kill();
  if (!playing_ || dt <= 0) return;
  // Frame deltas rarely sum to a duration exactly: within kSnap of an end counts as the end.
  constexpr float kSnap = 1e-5f;
  float target = backwards_ ? position_ - dt : position_ + dt;
  if (target >= Duration() - kSnap) target = Duration();
  if (target <= kSnap) target = 0;
  if (Goto(target, true)) Run(onUpdate_, "tween update callback");
  if (!active_ || !playing_) return;
  if (!backwards_ && position_ >= Duration()) {
    FinishForward(true);
  } else if (backwards_ && position_ <= 0) {
    playing_ = false;
    complete_ = false;
    Run(onRewind_, "tween rewind callback");
  }
}

}  // namespace quarnel
