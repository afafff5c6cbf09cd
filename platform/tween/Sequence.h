#pragma once

#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenMemory.h"

namespace quarnel {

// A timeline of tweens, intervals and callbacks. Appended items start at the sequence's current end, joined
// items with the item added last, inserted items at a given time. Nested tweens are driven by the sequence
// (their own time base and auto-kill are ignored). Moving forward, items are brought up to date in the order
// they were added; moving backwards, in reverse order, so the earlier of two tweens on one target wins when
// both are rewound. A callback runs when the position passes its time forward (at most once per pass).
class Sequence final : public Tween {
 public:
  Sequence& Append(TweenHandle tween);
  Sequence& Join(TweenHandle tween);
  Sequence& Insert(float time, TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float time, Callback callback);

 protected:
  float Length() const override { return length_; }
  void Apply(float t, bool forward, bool withCallbacks) override;

 private:
  struct Item {
    float start = 0;
    TweenHandle tween;  // null for a callback
    Callback callback;
    bool fired = false;
  };
  void Update(Item& item, float t, bool forward, bool withCallbacks);
  void Unstart() override;

  std::vector<Item, tweening::PoolAllocator<Item>> items_;
  float length_ = 0;
  float lastStart_ = 0;
};

using SequenceHandle = std::shared_ptr<Sequence>;

}  // namespace quarnel
