#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backends/LocalTime.h"
#include "services/NotificationManager.h"

// Decides the reminders: two when the application goes to the background, none once it is back.
// Everything scheduled is cancelled at start-up too (a run closed in the background leaves reminders), and
// before each scheduling, so a second pause without a resume does not schedule them twice.
class NotificationWrapper {
 public:
  static constexpr const char* Title = "VELMORAD";

  struct Dependencies {
    NotificationManager::PlatformFactory platform;
    const quarnel::backends::ILocalClock& clock;
    std::function<int()> freeShopPacksLeft;  // SaveController.Shop.dailyProgress
  };

  // Created on first use over the current back-ends and the progress save.
  static NotificationWrapper& Instance();
  static NotificationWrapper& CreateFor(Dependencies dependencies);
  static NotificationWrapper* current();
  static void Reset();

  void Init();
  void SendNotification(const std::string& text, const std::string& subtitle,
                        const quarnel::backends::LocalDateTime& fireTime);
  // The console's "notification": one minute from now.
  void SetTestNotification();
  void OnApplicationPause(bool paused);

  NotificationManager manager;

 private:
  explicit NotificationWrapper(Dependencies dependencies);

  const quarnel::backends::ILocalClock& clock_;
  std::function<int()> freeShopPacksLeft_;
};
