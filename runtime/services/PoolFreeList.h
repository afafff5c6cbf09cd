#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "runtime/view/EngineView.h"

// The indices of one path's objects that may be free, lowest first. Views report a switch-off here; the pool
// checks each candidate before taking it, since a listed object can be in use again or still held.
class PoolFreeList final : public IPoolSlotListener {
 public:
  void OnPooledObjectOff(std::size_t index) override { Push(index); }
  void OnPooledObjectGone(std::size_t index) override {
    Grow(index);
    states_[index] = State::Gone;
    anyGone_ = true;
  }

  // Lists `index` once; a gone object is never listed again.
  void Push(std::size_t index) {
    Grow(index);
    if (states_[index] != State::Unlisted) return;
    states_[index] = State::Listed;
    heap_.push_back(index);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
  }
  bool Empty() const { return heap_.empty(); }
  // Takes the lowest listed index; only when not Empty(). A gone index may come out: check Gone().
  std::size_t PopLowest() {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    const std::size_t index = heap_.back();
    heap_.pop_back();
    if (states_[index] == State::Listed) states_[index] = State::Unlisted;
    return index;
  }
  bool Gone(std::size_t index) const { return index < states_.size() && states_[index] == State::Gone; }
  bool AnyGone() const { return anyGone_; }

 private:
  enum class State : unsigned char { Unlisted, Listed, Gone };
  // The heap holds each index once at most: room for all of them now keeps pushes from allocating.
  void Grow(std::size_t index) {
    if (index < states_.size()) return;
    states_.resize(index + 1, State::Unlisted);
    heap_.reserve(states_.capacity());
  }

  std::vector<std::size_t> heap_;  // min-heap
  std::vector<State> states_;
  bool anyGone_ = false;
};
