#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/ServiceStatus.h"

namespace quarnel::backends {

// What one operation of a back-end answers: its status, message and how many frames it takes.
struct ScriptedOutcome {
  ScriptedOutcome() = default;
  ScriptedOutcome(ServiceStatus s, std::string m = {}, int delay = 0)
      : status(s), message(std::move(m)), delayFrames(delay) {}

  ServiceStatus status = ServiceStatus::Success;
  std::string message;
  int delayFrames = 0;
};

// The test driver of a local back-end: scripts the outcome of each operation (a standing outcome, or
// one-shot outcomes used in turn before it) and records every call with its arguments. Without a script
// every operation succeeds at the next pump, which is how the desktop runs.
class BackendScript {
 public:
  // The outcome of every later call of `operation`.
  void Set(std::string_view operation, ScriptedOutcome outcome);
  // The outcome of the next call of `operation` only.
  void Push(std::string_view operation, ScriptedOutcome outcome);
  // The outcome of this call (one-shot first, then the standing one).
  ScriptedOutcome Next(std::string_view operation);

  // "operation(arg, arg)".
  void Record(std::string_view operation, std::string_view arguments = {});
  const std::vector<std::string>& calls() const { return calls_; }
  int CallCount(std::string_view operation) const;

 private:
  std::map<std::string, ScriptedOutcome, std::less<>> standing_;
  std::map<std::string, std::deque<ScriptedOutcome>, std::less<>> oneShot_;
  std::vector<std::string> calls_;
};

}  // namespace quarnel::backends
