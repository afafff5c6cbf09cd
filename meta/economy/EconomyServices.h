#pragma once

#include <functional>
#include <optional>

class Contexts;

// What the economy needs from the platform services and the pop-ups. The services area installs the
// rewarded videos and the cloud copy; until then stand-ins say once that they are missing. Tests install
// fakes. Nothing installed here is owned.

// Rewarded videos.
class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  virtual bool HasVideo() = 0;
  // onResult runs once, when the video was watched to the end, and never otherwise.
  virtual void ShowReward(std::function<void()> onResult) = 0;
  // A video asked for is being shown and its result has not come yet.
  virtual bool IsShowing() { return false; }
};

// What the cloud-save dialog shows of a better cloud copy.
struct CloudOffer {
  int money = 0;
  int prem = 0;
  int level = 0;
};

// The cloud copy of the progress.
class ICloudSave {
 public:
  virtual ~ICloudSave() = default;
  virtual void SaveGameData() = 0;
  // The dialog's side. A service without cloud copies never has one pending, so it needs none of these.
  // The loaded copy, while it is pending.
  virtual std::optional<CloudOffer> LoadedCloudCopy() { return std::nullopt; }
  // Takes the loaded copy over into the Global components of the contexts.
  virtual void AcceptCloudCopy(Contexts& /*contexts*/) {}
  // Drops the loaded copy; cloud writes go on.
  virtual void DeclineCloudCopy() {}
};

// The two pop-ups of a payment.
class IPurchasePopups {
 public:
  virtual ~IPurchasePopups() = default;
  // type: 0 not enough coins, 1 not enough crystals, 2 no video available.
  virtual void ShowNoMoney(int type) = 0;
  virtual void ShowPurchaseComplete() = 0;
};

// Where the economy reaches them. A returned reference is the installed object (or the stand-in) and stays
// valid while that object lives; the installer must Install null before destroying it.
struct EconomyServices {
  static IRewardedVideo& ads();
  static ICloudSave& cloud();
  static IPurchasePopups& popups();
  // Null restores the default.
  static void Install(IRewardedVideo* ads);
  static void Install(ICloudSave* cloud);
  static void Install(IPurchasePopups* popups);
};
