/*
 * Supplies scripted answers to the local back-ends and logs their calls as text. Recording and
 * answering are independent: a back-end calls Record for the log and Next for the outcome, and
 * only Next uses up a one-shot.
 */
#include "platform/backends/BackendScript.h"

#include <algorithm>

namespace quarnel::backends {

void BackendScript::Set(std::string_view operation, ScriptedOutcome outcome) {
  standing_.insert_or_assign(std::string(operation), std::move(outcome));
}

void BackendScript::Push(std::string_view operation, ScriptedOutcome outcome) {
  oneShot_[std::string(operation)].push_back(std::move(outcome));
}

ScriptedOutcome BackendScript::Next(std::string_view operation) {
  // A used-up queue stays in the map, so finding the key does not mean that an outcome is left.
  if (auto queued = oneShot_.find(operation); queued != oneShot_.end() && !queued->second.empty()) {
    ScriptedOutcome outcome = std::move(queued->second.front());
    queued->second.pop_front();
    return outcome;
  }
  if (auto standing = standing_.find(operation); standing != standing_.end()) return standing->second;
  return {};
}

void BackendScript::Record(std::string_view operation, std::string_view arguments) {
  calls_.push_back(std::string(operation) + "(" + std::string(arguments) + ")");
}

int BackendScript::CallCount(std::string_view operation) const {
  // The parenthesis ends the name, so counting "open" does not also count "openAll(".
  const std::string prefix = std::string(operation) + "(";
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const std::string& call) { return call.starts_with(prefix); }));
}

}  // namespace quarnel::backends
