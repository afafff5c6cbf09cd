/*
 * Creates the back end through the factory on the first Init and forwards calls to it from then
 * on. Until then the pointer is null, which is what the other methods test.
 */
#include "services/NotificationManager.h"

void NotificationManager::Init() {
  if (inited_) return;
  inited_ = true;
  notificationPlatform = makePlatform_();
  notificationPlatform->Init();
}

void NotificationManager::SendNotification(const std::string& title, const std::string& subtitle,
                                           const std::string& content,
                                           const quarnel::backends::LocalDateTime& fireDate) {
  // The back end takes the content first and the title second, unlike this method; the two icon
  // names are the same for each notification.
  if (notificationPlatform)
    notificationPlatform->SendNotification(content, title, subtitle, "smalldefault", "largedefault",
                                           fireDate);
}

void NotificationManager::CancelAllNotifications() {
  if (notificationPlatform) notificationPlatform->CancelAllNotifications();
}
