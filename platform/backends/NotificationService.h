#pragma once

#include <string>

#include "platform/backends/LocalTime.h"

namespace quarnel::backends {

// A channel notifications are sent through; Send refuses a channel not registered first.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 2;  // 2: low, shown without sound
};

// One notification to show at fireTime (the machine's local time).
struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  LocalDateTime fireTime;
};

// The platform's local notifications.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The notification's id; -1 when the channel is not registered.
  virtual int Send(const std::string& channelId, const Notification& notification) = 0;
  virtual void Cancel(int id) = 0;
  // Every notification of the game, scheduled or shown.
  virtual void CancelAll() = 0;
};

}  // namespace quarnel::backends
