#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace quarnel::backends {
class IVideoService;
}

// The rewarded videos the game's prices use. Each request has its own callback, called once, only when its
// video was watched to the end, and cleared by any outcome; while a request waits a second one is refused,
// so a result never pays a request that did not ask for it. A callback whose `alive` check fails (the window
// that asked is gone) is dropped.
class AdsWrapper {
 public:
  // Created on first use over the current back-ends' video service.
  static AdsWrapper& Instance();
  // Over another video service (tests); replaces the singleton.
  static AdsWrapper& CreateFor(quarnel::backends::IVideoService& service);
  // Drops the singleton and the provider's service and actions; references from Instance dangle after it.
  static void Reset();

  // No request waits and the rewarded placement is ready.
  bool HasVideo() const;
  // False when nothing will be called back: a request still waits, or no video is ready.
  bool ShowReward(std::function<void()> onResult, std::function<bool()> alive = {});
  // A request waits for its video.
  bool IsShowing() const { return pending_.has_value(); }

 private:
  struct Request {
    std::function<void()> onResult;
    std::function<bool()> alive;
  };

  explicit AdsWrapper(quarnel::backends::IVideoService& service);
  void RewardAccepted();
  void RequestEnded();

  std::optional<Request> pending_;
};
