/*
 * Passes the start-up call on to the shared notification wrapper's Init.
 */
#include "services/NotificationsSystem.h"

#include "services/NotificationWrapper.h"

void NotificationsSystem::Initialize() {
  NotificationWrapper::Instance().Init();
}
