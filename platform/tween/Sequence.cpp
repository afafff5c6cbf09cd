/*
 * Keeps a list of timed items and brings each up to date when the position moves. Adding an item
 * moves two cursors: length_, where the next Append goes, and lastStart_, where the next Join
 * goes.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace quarnel {

Sequence& Sequence::Append(TweenHandle tween) {
  return Insert(length_, std::move(tween));
}

Sequence& Sequence::Join(TweenHandle tween) {
  return Insert(lastStart_, std::move(tween));
}

Sequence& Sequence::Insert(float time, TweenHandle tween) {
  if (!tween) return *this;
  time = std::max(0.0f, time);
  tween->nested_ = true;
  // After appending a 2 second tween and joining one of 3, the length is 3 and the next Append
  // starts there.
  length_ = std::max(length_, time + tween->Duration());
  lastStart_ = time;
  items_.push_back({time, std::move(tween), {}, false});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A Join after an interval starts where the interval starts, not where it ends.
  lastStart_ = length_;
  length_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  return InsertCallback(length_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
  time = std::max(0.0f, time);
  length_ = std::max(length_, time);
  lastStart_ = time;
  items_.push_back({time, nullptr, std::move(callback), false});
  return *this;
}

void Sequence::Apply(float t, bool forward, bool withCallbacks) {
  if (forward) {
    for (std::size_t i = 0; i < items_.size(); ++i) Update(items_[i], t, forward, withCallbacks);
  } else {
    for (std::size_t i = items_.size(); i-- > 0;) Update(items_[i], t, forward, withCallbacks);
  }
}

void Sequence::Unstart() {
  Tween::Unstart();
  for (Item& item : items_) {
    item.fired = false;
    if (item.tween) item.tween->Unstart();
  }
}

void Sequence::Update(Item& item, float t, bool forward, bool withCallbacks) {
  if (!item.tween) {
    if (forward && !item.fired && t >= item.start) {
      // Set even when callbacks are suppressed, so a silent jump past the item doesn't make it run
      // late.
      item.fired = true;
      if (withCallbacks) Run(item.callback, "sequence callback");
    } else if (!forward && item.fired && t < item.start) {
      item.fired = false;
    }
    return;
  }
  Tween& child = *item.tween;
  // A started child still gets times before its start, so that it can be rewound.
  if (!child.active_ || (!child.started_ && t < item.start)) return;
  if (child.Goto(t - item.start, withCallbacks)) Run(child.onUpdate_, "tween update callback");
  const bool atEnd = child.position_ >= child.Duration();
  // complete_ keeps the callback from repeating while the child rests at its end; leaving the end
  // clears it.
  if (forward && atEnd && !child.complete_) {
    child.complete_ = true;
    if (withCallbacks) Run(child.onComplete_, "tween complete callback");
  } else if (!atEnd) {
    child.complete_ = false;
  }
}

}  // namespace quarnel
