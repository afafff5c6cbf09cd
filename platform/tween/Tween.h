#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"

namespace quarnel {

class Sequence;

// A timeline of a fixed length, played forward or backwards from its current position. Top-level tweens are
// advanced by the TweenManager once per frame (step 5), on game time unless SetRealTime; tweens placed in a
// sequence are driven by it. A new tween plays from the next update on.
//
// Position runs over [0, delay + length]. A tween starts (captures its start value) when its position first
// passes its delay while playing forward. Reaching the end forward completes it: OnComplete runs and, with
// auto-kill (the default), it becomes inactive; reaching the start backwards runs OnRewind and it pauses
// there. Kill stops it without callbacks. Callbacks run behind the exception barrier.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // An authored curve over normalised time, in place of the ease.
  Tween& SetEase(Curve curve);
  // Real (unscaled) time instead of game time; ignored inside a sequence.
  Tween& SetRealTime(bool realTime = true);
  // Off: the tween stays after completing, so it can be played again.
  Tween& SetAutoKill(bool autoKill);
  // Killed (without callbacks) as soon as alive() turns false; checked before every update.
  Tween& SetLink(std::function<bool()> alive);
  Tween& OnUpdate(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnRewind(Callback callback);

  // Resumes in the current direction.
  void Play();
  void Pause();
  // Plays towards the end from the current position; no change when already doing so.
  void PlayForward();
  // Plays towards the start from the current position, over the whole timeline.
  void PlayBackwards();
  // Stops for good; no callback runs.
  void Kill();
  // Jumps to the end. With callbacks, the callbacks passed on the way and OnComplete run.
  void Complete(bool withCallbacks = true);
  // Back to the start without callbacks, then plays forward: a kept tween shown again from the top.
  void Restart();
  // Back to before its start without applying anything or running callbacks, then plays forward: each part
  // takes its start value again when it starts, as a tween made now would. No change to a killed tween.
  void Replay();

  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return complete_; }
  bool realTime() const { return realTime_; }
  float delay() const { return delay_; }
  // Delay plus length.
  float Duration() const { return delay_ + Length(); }
  float position() const { return position_; }
  // Placed in a sequence, which drives it.
  bool nested() const { return nested_; }

  // One update of a top-level tween by dt seconds of its time base. Called by the manager.
  void Advance(float dt);

 protected:
  // Length of the timeline after the delay.
  virtual float Length() const = 0;
  // Called once, when the tween first starts playing forward.
  virtual void OnStart() {}
  // Brings the target to local time t in [0, Length()]; forward tells the direction of the move.
  virtual void Apply(float t, bool forward, bool withCallbacks) = 0;
  // The eased fraction for local time t.
  float EasedFraction(float t) const;

 private:
  friend class Sequence;
  // Position, start and completion as before the first update; a sequence also resets its items.
  virtual void Unstart();
  // Moves to a position on the timeline; true when the target was updated.
  bool Goto(float position, bool withCallbacks);
  void Run(const Callback& callback, const char* what);
  void FinishForward(bool withCallbacks);

  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  std::optional<Curve> curve_;
  bool realTime_ = false;
  bool autoKill_ = true;
  std::function<bool()> link_;
  Callback onUpdate_, onComplete_, onRewind_;

  float position_ = 0;
  float applied_ = -1;  // local time last applied; negative before the start
  bool started_ = false;
  bool active_ = true;
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool nested_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace quarnel
