#pragma once

#include <functional>
#include <string>

namespace quarnel::backends {

enum class VideoResult { Failed, Skipped, Finished };

// "Failed", "Skipped", "Finished".
const char* VideoResultName(VideoResult result);

// The platform's rewarded-video service. A shown video answers exactly once, later, on the main thread.
class IVideoService {
 public:
  using ResultCallback = std::function<void(VideoResult)>;

  virtual ~IVideoService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement, ResultCallback callback) = 0;
};

// What plays a video on this machine (a countdown overlay); it calls `done` once with the outcome.
class IVideoPresenter {
 public:
  virtual ~IVideoPresenter() = default;
  virtual void Present(const std::string& placement, std::function<void(VideoResult)> done) = 0;
};

}  // namespace quarnel::backends
