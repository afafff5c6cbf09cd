#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/INotificationPlatform.h"

// Owns the notification back end.
class NotificationManager {
 public:
  using PlatformFactory = std::function<std::unique_ptr<INotificationPlatform>()>;

  explicit NotificationManager(PlatformFactory makePlatform) : makePlatform_(std::move(makePlatform)) {}

  // Once: creates the back end and initialises it.
  void Init();
  // Both do nothing before Init.
  void SendNotification(const std::string& title, const std::string& subtitle, const std::string& content,
                        const quarnel::backends::LocalDateTime& fireDate);
  void CancelAllNotifications();
  bool inited() const { return inited_; }

 private:
  PlatformFactory makePlatform_;
  std::unique_ptr<INotificationPlatform> notificationPlatform;
  bool inited_ = false;
};
