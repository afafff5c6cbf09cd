#pragma once

#include <string>

#include "platform/backends/LocalTime.h"

// The notification back end the manager owns.
class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  virtual void Init() = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotifications() = 0;
  // Schedules one notification at the local time; returns the id CancelNotification takes.
  virtual int SendNotification(const std::string& text, const std::string& title, const std::string& subtitle,
                               const std::string& smallIcon, const std::string& bigIcon,
                               const quarnel::backends::LocalDateTime& fireTime) = 0;
  virtual void ChangedFocus(bool focused) = 0;
};
