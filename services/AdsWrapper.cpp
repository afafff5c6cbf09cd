/*
 * Holds at most one rewarded-video request and routes the provider's static actions to it.
 * ShowReward stores the request and then asks the provider; the outcome comes back through the
 * actions set in the constructor, which either pay the request or just clear it. Those actions
 * capture this instance, so the instance and the actions are dropped together.
 */
#include "services/AdsWrapper.h"

#include "platform/core/Log.h"
#include "services/AdsProviderWrapper.h"
#include "services/DefaultServices.h"
#include "services/ServicesSettings.h"

namespace {
std::unique_ptr<AdsWrapper>& Shared() {
  static std::unique_ptr<AdsWrapper> instance;
  return instance;
}
}  // namespace

AdsWrapper& AdsWrapper::Instance() {
  if (auto& shared = Shared()) return *shared;
  return CreateFor(CurrentBackends().videos());
}

AdsWrapper& AdsWrapper::CreateFor(quarnel::backends::IVideoService& service) {
  // Comes before the construction: run afterwards, it would wipe the service and the actions the
  // new instance has just set.
  Reset();
  Shared().reset(new AdsWrapper(service));
  return *Shared();
}

void AdsWrapper::Reset() {
  Shared().reset();
  AdsProviderWrapper::Reset();
}

AdsWrapper::AdsWrapper(quarnel::backends::IVideoService& service) {
  const ServicesSettings& settings = ServicesSettings::Instance();
  AdsProviderWrapper::Init(service, settings.adsGameId, settings.adsTestMode);
  AdsProviderWrapper::RewardAccepted = [this] { RewardAccepted(); };
  AdsProviderWrapper::RewardAdNotAvailable = [this] { RequestEnded(); };
  AdsProviderWrapper::VideoSkip = [this] { RequestEnded(); };
}

bool AdsWrapper::HasVideo() const {
  return !pending_ && AdsProviderWrapper::IsReady();
}

bool AdsWrapper::ShowReward(std::function<void()> onResult, std::function<bool()> alive) {
  if (pending_) {
    quarnel::Log::Warning("a rewarded video is already asked for; the second request is refused");
    return false;
  }
  // Stored before the provider is asked, because with no video ready RewardAdNotAvailable runs
  // inside that call and clears the request, which turns the result below into false.
  pending_ = Request{std::move(onResult), std::move(alive)};
  AdsProviderWrapper::ShowReward();
  return pending_.has_value();
}

void AdsWrapper::RewardAccepted() {
  if (!pending_) return;
  Request request = std::move(*pending_);
  // Cleared before the callback runs, so a callback that asks for another video is not refused.
  pending_.reset();
  if (request.alive && !request.alive()) return;
  if (request.onResult) request.onResult();
}

void AdsWrapper::RequestEnded() {
  pending_.reset();
}
