#pragma once

#include <deque>
#include <map>
#include <memory>

#include "platform/backends/BackendScript.h"
#include "platform/backends/ResultQueue.h"
#include "platform/backends/VideoService.h"

namespace quarnel::backends {

// Rewarded videos of a desktop: with a presenter, the presenter plays the "video" and decides the outcome;
// without one, the scripted results are used in turn (Finished at the next pump by default). Scripted
// operation "initialize": a failure leaves every placement not ready. One video plays at a time: showing
// while one plays, or a placement that is not ready, answers Failed.
class LocalVideoService final : public IVideoService {
 public:
  // The queue must outlive the service.
  explicit LocalVideoService(ResultQueue& queue) : queue_(queue) {}

  BackendScript& script() { return script_; }
  // Not owned: it must outlive the service or be unset (null: scripted results).
  void SetPresenter(IVideoPresenter* presenter) { presenter_ = presenter; }
  void SetReady(const std::string& placement, bool ready) { notReady_[placement] = !ready; }
  // The result of the next unpresented show, after delayFrames pumps.
  void PushResult(VideoResult result, int delayFrames = 0) { results_.push_back({result, delayFrames}); }
  bool showing() const { return *showing_; }

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ResultCallback callback) override;

 private:
  struct Result {
    VideoResult result;
    int delayFrames;
  };

  ResultQueue& queue_;
  BackendScript script_;
  IVideoPresenter* presenter_ = nullptr;
  bool initialized_ = false;
  std::map<std::string, bool> notReady_;
  std::deque<Result> results_;
  // Shared with the presenter's callback, which may outlive a show.
  std::shared_ptr<bool> showing_ = std::make_shared<bool>(false);
};

}  // namespace quarnel::backends
