/*
 * Plays one video at a time and returns its outcome through the result queue. Show takes the
 * outcome from the presenter or the scripted results, and the showing flag stays set until Pump
 * delivers the answer.
 */
#include "platform/backends/LocalVideoService.h"

namespace quarnel::backends {

const char* VideoResultName(VideoResult result) {
  switch (result) {
    case VideoResult::Failed:
      return "Failed";
    case VideoResult::Skipped:
      return "Skipped";
    case VideoResult::Finished:
      return "Finished";
  }
  return "Failed";
}

void LocalVideoService::Initialize(const std::string& gameId, bool testMode) {
  script_.Record("initialize", gameId + (testMode ? ", test" : ""));
  initialized_ = script_.Next("initialize").status == ServiceStatus::Success;
}

// A placement never passed to SetReady counts as ready, since the map holds only what was set,
// inverted.
bool LocalVideoService::IsReady(const std::string& placement) const {
  if (!initialized_ || *showing_) return false;
  const auto found = notReady_.find(placement);
  return found == notReady_.end() || !found->second;
}

void LocalVideoService::Show(const std::string& placement, ResultCallback callback) {
  script_.Record("show", placement);
  if (!IsReady(placement)) {
    // A refusal is queued too, so the caller never gets its callback inside Show. It uses up no
    // scripted result.
    queue_.Post([callback = std::move(callback)] {
      if (callback) callback(VideoResult::Failed);
    });
    return;
  }
  *showing_ = true;
  // Shared because deliver is copied into the presenter's callback, and the copies must see the
  // same flag.
  auto answered = std::make_shared<bool>(false);
  auto deliver = [this, showing = showing_, answered, callback = std::move(callback)](VideoResult result,
                                                                                      int delay) {
    if (*answered) return;  // a presenter that answers twice pays once
    *answered = true;
    // The flag is cleared before the callback runs, so the callback can show the next video at
    // once.
    queue_.Post(
        [showing, callback, result] {
          *showing = false;
          if (callback) callback(result);
        },
        delay);
  };
  if (presenter_) {
    presenter_->Present(placement, [deliver](VideoResult result) { deliver(result, 0); });
    return;
  }
  // Used when no scripted result is left.
  Result next{VideoResult::Finished, 0};
  if (!results_.empty()) {
    next = results_.front();
    results_.pop_front();
  }
  deliver(next.result, next.delayFrames);
}

}  // namespace quarnel::backends
