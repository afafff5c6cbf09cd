/*
 * Passes reminders to the platform's notification service on a single channel. Init registers that
 * channel, so it belongs before the first send.
 */
#include "services/NotificationAndroidWrapper.h"

void NotificationAndroidWrapper::Init() {
  service_.RegisterChannel({ChannelId, "Default channel", "Generic notifications", 2});
}

int NotificationAndroidWrapper::SendNotification(const std::string& text, const std::string& title,
                                                 const std::string& /*subtitle*/,
                                                 const std::string& smallIcon, const std::string& bigIcon,
                                                 const quarnel::backends::LocalDateTime& fireTime) {
  // Title goes before text here, the reverse of the parameters; both are strings, so a swap would
  // still compile.
  return service_.Send(ChannelId, {title, text, smallIcon, bigIcon, fireTime});
}
