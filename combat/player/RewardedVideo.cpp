/*
 * Holds one shared check, which assigning through the returned reference replaces for every
 * caller.
 */
#include "combat/player/RewardedVideo.h"

#include "runtime/core/PendingSystem.h"

std::function<bool()>& HasRewardedVideo() {
  static std::function<bool()> check = [] {
    LogNotBuiltOnce("AdsWrapper.HasVideo", "services: rewarded advertisements");
    return false;
  };
  return check;
}
