/*
 * Shows rewarded videos through the service given to Init and reports the outcome to one of three
 * replaceable handlers. ShowReward asks IsReady first, and HandleShowResult later picks the
 * handler by result.
 */
#include "services/AdsProviderWrapper.h"

#include "platform/core/Log.h"

using quarnel::backends::VideoResult;

void AdsProviderWrapper::Init(quarnel::backends::IVideoService& service, const std::string& gameId,
                              bool testMode) {
  service_ = &service;
  // An empty identifier is only warned about; the service is still initialized with it.
  if (gameId.empty()) quarnel::Log::Warning("advertising: no game identifier in the settings");
  service.Initialize(gameId, testMode);
}

bool AdsProviderWrapper::IsReady() {
  // False before Init and after Reset, when there is no service to ask.
  return service_ && service_->IsReady(RewardedPlacement);
}

void AdsProviderWrapper::ShowReward() {
  if (!IsReady()) {
    RewardAdNotAvailable();
    return;
  }
  // The callback captures nothing, so the result goes to the handlers set when it arrives, not
  // those set when the video began.
  service_->Show(RewardedPlacement, [](VideoResult result) { HandleShowResult(result); });
}

void AdsProviderWrapper::HandleShowResult(VideoResult result) {
  quarnel::Log::Message(quarnel::backends::VideoResultName(result));
  switch (result) {
    case VideoResult::Failed:
      quarnel::Log::Error(std::string("The ad did not finish; a not-available handler is ") +
                          (RewardAdNotAvailable ? "set" : "not set"));
      if (RewardAdNotAvailable) RewardAdNotAvailable();
      break;
    case VideoResult::Skipped:
      if (VideoSkip) VideoSkip();
      break;
    case VideoResult::Finished:
      if (RewardAccepted) RewardAccepted();
      break;
  }
}

void AdsProviderWrapper::Reset() {
  service_ = nullptr;
  // Handlers that do nothing replace the old ones, so a result arriving after Reset no longer
  // reaches the previous listeners.
  RewardAccepted = [] {};
  RewardAdNotAvailable = [] {};
  VideoSkip = [] {};
}
