/*
 * Checks which reminders are scheduled when the player leaves, and that returning or starting up
 * cancels them. The fixture sets the wrapper over a local service, with a clock and a free pack
 * count that the tests steer: set the time, send a pause, read the schedule back. The time zone is
 * forced to one with summer time, so the expected dates do not depend on the machine.
 */
#include <cstdlib>

#include "platform/backends/LocalNotificationService.h"
#include "services/NotificationAndroidWrapper.h"
#include "services/NotificationWrapper.h"
#include "services/NotificationsSystem.h"
#include "tests/services/ServicesFixture.h"

using namespace quarnel::backends;

namespace {

struct FixedClock : ILocalClock {
  std::time_t now = 0;
  std::time_t Now() const override { return now; }
};

class NotificationsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Copied, because setenv may invalidate the pointer. An empty optional records that the
    // variable was not set, and TearDown then removes it.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    // Clocks go forward at 2:00 on the last Sunday of March and back at 3:00 on the last Sunday of
    // October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // The lambdas read the fixture's members when they are called, so a test can still change
    // freePacks afterwards.
    wrapper = &NotificationWrapper::CreateFor(
        {[this] { return std::make_unique<NotificationAndroidWrapper>(service); }, clock,
         [this] { return freePacks; }});
  }
  void TearDown() override {
    // Done while the service and the clock, which the wrapper refers to, are still alive.
    NotificationWrapper::Reset();
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    ServicesTest::TearDown();
  }

  std::vector<std::string> Scheduled() const {
    std::vector<std::string> out;
    for (const auto& e : service.scheduled())
      out.push_back(Format(e.notification.fireTime) + " " + e.notification.text);
    return out;
  }

  FixedClock clock;
  LocalNotificationService service{clock, {}};
  int freePacks = 0;
  NotificationWrapper* wrapper = nullptr;

 private:
  std::optional<std::string> savedTz_;
};

// The two texts hold only the expected times; kChest and kComeBack, each with a leading space,
// complete the lines.
struct LeaveCase {
  const char* name;
  LocalDateTime leaving;
  int freePacks;
  const char* chest;
  const char* comeBack;
};

class LeaveTest : public NotificationsTest, public testing::WithParamInterface<LeaveCase> {};

constexpr const char* kChest = " Your free chest is ready! Let's take some loot!";
constexpr const char* kComeBack = " Lets pass some arenas";

}  // namespace

TEST_P(LeaveTest, TwoRemindersAtTenOClockByTheCalendar) {
  const LeaveCase& c = GetParam();
  NotificationsSystem().Initialize();
  clock.now = ToInstant(c.leaving);
  freePacks = c.freePacks;
  wrapper->OnApplicationPause(true);
  EXPECT_EQ(Scheduled(),
            (std::vector<std::string>{std::string(c.chest) + kChest, std::string(c.comeBack) + kComeBack}));
  for (const auto& e : service.scheduled()) {
    EXPECT_EQ(e.channel, "gameChannel0");
    EXPECT_EQ(e.notification.title, "VELMORAD");
    EXPECT_EQ(e.notification.smallIcon, "smalldefault");
    EXPECT_EQ(e.notification.largeIcon, "largedefault");
  }
}

// The chest reminder comes today only if packs are left and ten o'clock is still ahead, otherwise
// tomorrow; the other comes two days after leaving. In beforeSpringForward the second falls on the
// day that loses an hour: 24 hours added to the first would give 11:00, so the calendar day has to
// be stepped.
INSTANTIATE_TEST_SUITE_P(
    Leaving, LeaveTest,
    testing::Values(
        LeaveCase{
            "morningWithFreePacks", {2026, 6, 10, 9, 0, 0}, 2, "2026-06-10 10:00:00", "2026-06-12 10:00:00"},
        LeaveCase{"morningWithout", {2026, 6, 10, 9, 0, 0}, 0, "2026-06-11 10:00:00", "2026-06-12 10:00:00"},
        LeaveCase{"afterTen", {2026, 6, 10, 11, 0, 0}, 3, "2026-06-11 10:00:00", "2026-06-12 10:00:00"},
        LeaveCase{
            "beforeSpringForward", {2026, 3, 27, 23, 30, 0}, 0, "2026-03-28 10:00:00", "2026-03-29 10:00:00"},
        LeaveCase{
            "beforeFallBack", {2026, 10, 24, 12, 0, 0}, 0, "2026-10-25 10:00:00", "2026-10-26 10:00:00"},
        LeaveCase{"endOfYear", {2026, 12, 31, 20, 0, 0}, 1, "2027-01-01 10:00:00", "2027-01-02 10:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationsTest, StartUpAndResumeCancelAndASecondPauseDoesNotDouble) {
  // What an earlier run left behind.
  service.RegisterChannel({"gameChannel0", "", "", 2});
  // The clock stands at 0, so this reminder is still pending when the start-up runs.
  service.Send("gameChannel0", {"VELMORAD", "old", "", "", ToLocal(999999)});
  NotificationsSystem().Initialize();
  EXPECT_TRUE(service.scheduled().empty()) << "cancelled at start-up";
  clock.now = ToInstant({2026, 6, 10, 9, 0, 0});
  wrapper->OnApplicationPause(true);
  wrapper->OnApplicationPause(true);
  // Two and not four: the second pause replaces what the first one scheduled.
  EXPECT_EQ(service.scheduled().size(), 2u);
  wrapper->OnApplicationPause(false);
  EXPECT_TRUE(service.scheduled().empty());
}

TEST_F(NotificationsTest, TheConsoleTestNotificationFiresAMinuteLater) {
  NotificationsSystem().Initialize();
  // Sixty seconds later the wall clock shows 3:00:30, so the delay has to be counted in instants
  // and not in clock fields.
  clock.now = ToInstant({2026, 3, 29, 1, 59, 30});  // a minute that crosses the spring-forward hour
  wrapper->SetTestNotification();
  ASSERT_EQ(service.scheduled().size(), 1u);
  EXPECT_EQ(service.scheduled()[0].notification.text, "This is test notification");
  clock.now += 59;
  service.DeliverDue();
  EXPECT_EQ(service.shown().size(), 0u);
  // Due at exactly sixty seconds, while fifty-nine were too few.
  clock.now += 1;
  service.DeliverDue();
  EXPECT_EQ(service.shown().size(), 1u);
}
