/*
 * Gives the economy one access point for rewarded videos, the cloud copy and the payment pop-ups.
 * Each accessor returns the installed object or, without one, a static default: the video and
 * cloud defaults only log, while the pop-up default shows the scene's own windows.
 */
#include "meta/economy/EconomyServices.h"

#include "meta/windows/GUINoMoney.h"
#include "meta/windows/GUIPurchaseComplete.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/PendingSystem.h"

namespace {
class PendingAds final : public IRewardedVideo {
 public:
  bool HasVideo() override {
    LogNotBuiltOnce("AdsWrapper", "services: no rewarded video is ever available");
    return false;
  }
  // The callback is dropped without being called, so nothing is granted for a video that was not
  // shown.
  void ShowReward(std::function<void()> /*onResult*/) override {
    LogNotBuiltOnce("AdsWrapper", "services: no rewarded video is ever available");
  }
};

class PendingCloud final : public ICloudSave {
 public:
  void SaveGameData() override { LogNotBuiltOnce("ServicesWrapper.SaveGameData", "services: no cloud copy"); }
};

// The pop-ups of the current scene, made from their resources on first use.
class ScenePopups final : public IPurchasePopups {
 public:
  void ShowNoMoney(int type) override {
    if (GUINoMoney* popup = GUINoMoney::Instance()) {
      popup->object().SetActive(true);
      popup->SetType(type);
    }
  }
  void ShowPurchaseComplete() override {
    if (GUIPurchaseComplete* popup = GUIPurchaseComplete::Instance()) popup->object().SetActive(true);
  }
};

PendingAds pendingAds;
PendingCloud pendingCloud;
ScenePopups scenePopups;
// Plain pointers that own nothing. They are consulted on every access, so an Install takes effect
// from the next call.
IRewardedVideo* installedAds = nullptr;
ICloudSave* installedCloud = nullptr;
IPurchasePopups* installedPopups = nullptr;
}  // namespace

IRewardedVideo& EconomyServices::ads() {
  return installedAds ? *installedAds : pendingAds;
}
ICloudSave& EconomyServices::cloud() {
  return installedCloud ? *installedCloud : pendingCloud;
}
IPurchasePopups& EconomyServices::popups() {
  return installedPopups ? *installedPopups : scenePopups;
}
// The overloads differ by pointer type alone, so a reset needs a typed null pointer; a bare
// nullptr would be ambiguous.
void EconomyServices::Install(IRewardedVideo* ads) {
  installedAds = ads;
}
void EconomyServices::Install(ICloudSave* cloud) {
  installedCloud = cloud;
}
void EconomyServices::Install(IPurchasePopups* popups) {
  installedPopups = popups;
}
