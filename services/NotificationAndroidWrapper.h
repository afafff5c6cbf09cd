#pragma once

#include "platform/backends/NotificationService.h"
#include "services/INotificationPlatform.h"

// The back end over the platform's local notifications: one channel, "gameChannel0", for everything.
class NotificationAndroidWrapper final : public INotificationPlatform {
 public:
  static constexpr const char* ChannelId = "gameChannel0";

  explicit NotificationAndroidWrapper(quarnel::backends::INotificationService& service) : service_(service) {}

  void Init() override;
  void CancelNotification(int id) override { service_.Cancel(id); }
  void CancelAllNotifications() override { service_.CancelAll(); }
  // The subtitle is not passed on.
  int SendNotification(const std::string& text, const std::string& title, const std::string& subtitle,
                       const std::string& smallIcon, const std::string& bigIcon,
                       const quarnel::backends::LocalDateTime& fireTime) override;
  void ChangedFocus(bool) override {}

 private:
  quarnel::backends::INotificationService& service_;
};
