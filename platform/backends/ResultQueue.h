#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace quarnel::backends {

// Where the back-ends' answers wait for the main thread. An answer is never delivered inside the call
// that asked for it: Post queues it, and Pump, called once per frame at one fixed point, delivers the
// answers whose delay has run out. An answer posted while Pump runs waits for the next Pump.
class ResultQueue {
 public:
  // delayFrames 0: at the next Pump; n: n Pumps later.
  void Post(std::function<void()> answer, int delayFrames = 0);
  // Delivers due answers in posting order; an answer that throws is logged and the others still run.
  void Pump();
  // Drops every waiting answer (a back-end being shut down).
  void Clear() { waiting_.clear(); }
  std::size_t waiting() const { return waiting_.size(); }
  std::int64_t pumps() const { return pumps_; }

 private:
  struct Waiting {
    std::int64_t duePump;
    std::function<void()> answer;
  };
  std::vector<Waiting> waiting_;
  std::vector<Waiting> due_;
  std::int64_t pumps_ = 0;
  bool pumping_ = false;
};

}  // namespace quarnel::backends
