/*
 * Holds the single reminder scheduler and works out when its reminders fire. Init creates the back
 * end and clears old reminders; after that each pause or resume cancels everything, and a pause
 * schedules anew from the clock and the free packs left. Sending goes through the manager, which
 * ignores it until Init has run.
 */
#include "services/NotificationWrapper.h"

#include "runtime/save/SaveController.h"
#include "services/DefaultServices.h"
#include "services/NotificationAndroidWrapper.h"
#include "services/ServicesHost.h"

using namespace quarnel::backends;

namespace {
std::unique_ptr<NotificationWrapper>& Shared() {
  static std::unique_ptr<NotificationWrapper> instance;
  return instance;
}
}  // namespace

NotificationWrapper& NotificationWrapper::Instance() {
  if (auto& shared = Shared()) return *shared;
  ServiceBackends& backends = CurrentBackends();
  ServicesHost::Ensure();
  // The pack count is a function, so each pause reads the save as it is at that moment.
  return CreateFor(
      {[&backends] { return std::make_unique<NotificationAndroidWrapper>(backends.notifications()); },
       backends.clock(), [] { return SaveController::Instance().Shop.dailyProgress; }});
}

NotificationWrapper& NotificationWrapper::CreateFor(Dependencies dependencies) {
  Shared().reset(new NotificationWrapper(std::move(dependencies)));
  return *Shared();
}

NotificationWrapper* NotificationWrapper::current() {
  return Shared().get();
}

void NotificationWrapper::Reset() {
  Shared().reset();
}

NotificationWrapper::NotificationWrapper(Dependencies d)
    : manager(std::move(d.platform)), clock_(d.clock), freeShopPacksLeft_(std::move(d.freeShopPacksLeft)) {}

void NotificationWrapper::Init() {
  // Has to precede the cancelling, which would do nothing without a back end.
  manager.Init();
  manager.CancelAllNotifications();
}

void NotificationWrapper::SendNotification(const std::string& text, const std::string& subtitle,
                                           const LocalDateTime& fireTime) {
  manager.SendNotification(Title, subtitle, text, fireTime);
}

void NotificationWrapper::SetTestNotification() {
  // The clock counts in seconds, so 60 is one minute.
  SendNotification("This is test notification", "", ToLocal(clock_.Now() + 60));
}

void NotificationWrapper::OnApplicationPause(bool paused) {
  manager.CancelAllNotifications();
  if (!paused) return;
  const std::time_t now = clock_.Now();
  const LocalDateTime today = ToLocal(now);
  const LocalDateTime todayAtTen{today.year, today.month, today.day, 10, 0, 0};
  // Compared as instants and strictly: at exactly 10:00:00 today's time no longer counts as ahead.
  const bool todayStillAhead = ToInstant(todayAtTen) > now;
  // Paused at 09:00 with one pack left, the reminder is for 10:00 today; at 11:00, or with no pack
  // left, it is for 10:00 tomorrow.
  const LocalDateTime chest =
      freeShopPacksLeft_() > 0 && todayStillAhead ? todayAtTen : AddDays(todayAtTen, 1);
  SendNotification("Your free chest is ready! Let's take some loot!", "", chest);
  // Counted from today's 10:00, not from the chest reminder, so a pause on the 5th gives the 7th
  // in either case.
  SendNotification("Lets pass some arenas", "", AddDays(todayAtTen, 2));
}
