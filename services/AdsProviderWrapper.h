#pragma once

#include <functional>
#include <string>

#include "platform/backends/VideoService.h"

// Talks to the advertising service; used through its static members only. The three actions report the
// outcome of a show; each does nothing until someone sets it.
class AdsProviderWrapper {
 public:
  static constexpr const char* RewardedPlacement = "rewardedVideo";

  static inline std::function<void()> RewardAccepted = [] {};
  static inline std::function<void()> RewardAdNotAvailable = [] {};
  static inline std::function<void()> VideoSkip = [] {};

  // Initialises the service with the game identifier of the settings.
  static void Init(quarnel::backends::IVideoService& service, const std::string& gameId, bool testMode);
  // A service is set and has the rewarded placement ready.
  static bool IsReady();
  // Shows the rewarded placement when it is ready; otherwise RewardAdNotAvailable.
  static void ShowReward();
  // Finished calls RewardAccepted, Skipped VideoSkip, Failed RewardAdNotAvailable.
  static void HandleShowResult(quarnel::backends::VideoResult result);
  // Forgets the service and empties the actions (tests).
  static void Reset();

 private:
  static inline quarnel::backends::IVideoService* service_ = nullptr;
};
