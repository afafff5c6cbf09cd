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
  // Over other back ends (tests); replaces the singleton. The clock must outlive it.
  static NotificationWrapper& CreateFor(Dependencies dependencies);
  // The singleton when it exists; never creates it.
  static NotificationWrapper* current();
  // Drops the singleton; references from Instance dangle after it.
  static void Reset();

  // Creates the back end once and cancels what an earlier run left scheduled.
  void Init();
  // Schedules one reminder titled Title at the local time; does nothing before Init.
  void SendNotification(const std::string& text, const std::string& subtitle,
                        const quarnel::backends::LocalDateTime& fireTime);
  // The console's "notification": one minute from now.
  void SetTestNotification();
  // Cancels everything; on pause schedules the free-chest reminder for 10:00 today (while a free chest is
  // left and 10:00 is still ahead) or tomorrow, and the arena reminder for 10:00 in two days.
  void OnApplicationPause(bool paused);

  NotificationManager manager;

 private:
  explicit NotificationWrapper(Dependencies dependencies);

  const quarnel::backends::ILocalClock& clock_;
  std::function<int()> freeShopPacksLeft_;
};
