/*
 * Plugs the services into the rest of the game without the other areas having to include them.
 * Tree members go into the registry as factories that run when the tree is made, while ads and
 * cloud saves reach the economy through two small adapters behind its interfaces. The adapters
 * hold no state and look up the shared wrappers on each call.
 */
#include "services/RegisterServices.h"

#include <memory>

#include "combat/player/RewardedVideo.h"
#include "meta/economy/EconomyServices.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "runtime/debug/ConsoleCommands.h"
#include "services/AdsWrapper.h"
#include "services/AnalyticsSystems.h"
#include "services/DefaultServices.h"
#include "services/NotificationWrapper.h"
#include "services/NotificationsSystem.h"
#include "services/PlayServicesSystems.h"
#include "services/ServicesButtons.h"
#include "services/ServicesWrapper.h"

namespace {

// Lets the economy play rewarded videos while knowing only IRewardedVideo.
class EconomyAds final : public IRewardedVideo {
 public:
  bool HasVideo() override { return AdsWrapper::Instance().HasVideo(); }
  void ShowReward(std::function<void()> onResult) override {
    AdsWrapper::Instance().ShowReward(std::move(onResult));
  }
  bool IsShowing() override { return AdsWrapper::Instance().IsShowing(); }
};

// Gives the economy the cloud copy as a small offer and passes the player's answer back to the
// wrapper.
class EconomyCloud final : public ICloudSave {
 public:
  void SaveGameData() override { ServicesWrapper::Instance().Wrapper().SaveGameData(); }
  std::optional<CloudOffer> LoadedCloudCopy() override {
    const ServicesBaseWrapper& wrapper = ServicesWrapper::Instance().Wrapper();
    const auto& loaded = wrapper.LoadedCloudProgress;
    // Both tests are needed: a copy that was read but not better than the device's stays loaded
    // with hasCloud false, and must not be offered.
    if (!wrapper.hasCloud || !loaded) return std::nullopt;
    return CloudOffer{loaded->progress.money, loaded->progress.prem, loaded->progress.level};
  }
  void AcceptCloudCopy(Contexts& contexts) override { ServicesWrapper::Instance().SetCloudSave(contexts); }
  void DeclineCloudCopy() override { ServicesWrapper::Instance().ResetCloudSaves(); }
};

}  // namespace

void RegisterServices(GameRegistry& registry) {
  // The global start-up makes these members first of all the services' users: whichever comes first
  // installs the back-ends into the engine of its services.
  registry.Register("PlayServicesFeature", [](Contexts& contexts, Services& services) {
    // Called for its effect alone; the feature's own systems work on this engine and need the
    // back-ends in place.
    BackendsFor(*services.engine);
    return std::make_shared<PlayServicesFeature>(contexts, services);
  });
  registry.Register("NotificationsSystem", [](Contexts&, Services& services) {
    BackendsFor(*services.engine);
    return std::make_shared<NotificationsSystem>();
  });
  registry.Register("AnalyticsFeature", [](Contexts& contexts, Services& services) {
    return std::make_shared<AnalyticsFeature>(contexts, BackendsFor(*services.engine).analytics());
  });
  registry.createAdsWrapper.Register([] { AdsWrapper::Instance(); });
  registry.servicesSaveGame.Register([] { ServicesWrapper::Instance().SaveGame(); });
  // Static because Install receives bare pointers, which have to stay valid after this function
  // returns.
  static EconomyAds ads;
  static EconomyCloud cloud;
  EconomyServices::Install(&ads);
  EconomyServices::Install(&cloud);
  // Only stores the query; the ads wrapper is asked again each time somebody calls it.
  HasRewardedVideo() = [] { return AdsWrapper::Instance().HasVideo(); };
  ConsoleHooks::installed().testNotification = [] { NotificationWrapper::Instance().SetTestNotification(); };
  // The comma expression registers the types and yields true; as a static initialiser it runs once
  // per process, even if this function is called for another registry.
  static const bool typesRegistered = (RegisterServicesTypes(), true);
  (void)typesRegistered;
}
