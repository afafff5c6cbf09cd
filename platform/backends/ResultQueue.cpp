#include "platform/backends/ResultQueue.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace quarnel::backends {

void ResultQueue::Post(std::function<void()> answer, int delayFrames) {
  // pumps_ counts the pump running now too, so an answer posted inside one lands in a later one.
  waiting_.push_back({pumps_ + 1 + std::max(0, delayFrames), std::move(answer)});
}

void ResultQueue::Pump() {
  if (pumping_) return;  // an answer that pumps again must not deliver out of order
  ++pumps_;
  pumping_ = true;
  due_.clear();
  auto split = std::stable_partition(waiting_.begin(), waiting_.end(),
                                     [this](const Waiting& w) { return w.duePump > pumps_; });
  std::move(split, waiting_.end(), std::back_inserter(due_));
  waiting_.erase(split, waiting_.end());
  for (Waiting& w : due_) {
    try {
      w.answer();
    } catch (const std::exception& e) {
      Log::Exception(e, "service answer");
    }
  }
  due_.clear();
  pumping_ = false;
}

}  // namespace quarnel::backends
