/*
 * Checks the calendar arithmetic behind notifications and the local service that schedules,
 * delivers and stores them. Fire times are local wall-clock times that are turned into instants
 * for comparison with a clock the tests set by hand. Nothing is shown until DeliverDue is called,
 * which moves due entries from the scheduled list to the shown one. A channel must be registered
 * before Send accepts a notification for it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/backends/LocalNotificationService.h"
#include "tests/backends/TempFolder.h"

using namespace quarnel::backends;

namespace {

// A central European zone with its daylight-saving rules, without the tz database.
class BerlinTime : public testing::Test {
 protected:
  // In POSIX notation -1 means one hour ahead of UTC. Summer time starts on the last Sunday of
  // March and ends on the last Sunday of October at 03:00, which in 2026 are 29 March and 25
  // October. tzset makes the C library take up the new value.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all, so that TearDown removes the variable instead of leaving it
  // set to an empty string.
  std::optional<std::string> saved_;
};

struct FixedClock : ILocalClock {
  std::time_t now = 0;
  std::time_t Now() const override { return now; }
};

Notification At(const LocalDateTime& when, std::string text = "hello") {
  return {"VELMORAD", std::move(text), "smalldefault", "largedefault", when};
}

}  // namespace

TEST_F(BerlinTime, CalendarDaysAcrossDaylightSavingChanges) {
  struct Case {
    LocalDateTime from;
    int days;
    LocalDateTime to;
    long hoursBetween;
  };
  const Case cases[] = {
      {{2026, 3, 27, 10, 0, 0}, 2, {2026, 3, 29, 10, 0, 0}, 47},    // spring forward
      {{2026, 10, 24, 10, 0, 0}, 2, {2026, 10, 26, 10, 0, 0}, 49},  // fall back
      {{2026, 12, 31, 10, 0, 0}, 1, {2027, 1, 1, 10, 0, 0}, 24},
      {{2028, 2, 28, 10, 0, 0}, 1, {2028, 2, 29, 10, 0, 0}, 24},  // leap day
  };
  for (const Case& c : cases) {
    const LocalDateTime to = AddDays(c.from, c.days);
    EXPECT_EQ(to, c.to) << Format(c.from);
    // The wall-clock time stays at 10:00 while the real distance changes: two days over the March
    // change are 48 - 1 = 47 hours, over the October change 48 + 1 = 49.
    EXPECT_EQ((ToInstant(to) - ToInstant(c.from)) / 3600, c.hoursBetween) << Format(c.from);
    EXPECT_EQ(ToLocal(ToInstant(to)), to);
  }
  EXPECT_EQ(DaysSinceYearOne(1, 1, 1), 0);
  // 2025 full years give 739125 days plus 491 leap days, and 5 March lies 63 days after 1 January:
  // 739679.
  EXPECT_EQ(DaysSinceYearOne(2026, 3, 5), 739679);
}

TEST_F(BerlinTime, DeliveryFollowsTheLocalFireTimeAcrossTheChange) {
  FixedClock clock;
  LocalNotificationService service(clock, {});
  service.RegisterChannel({"gameChannel0", "Default channel", "Generic notifications", 2});
  clock.now = ToInstant({2026, 3, 27, 11, 0, 0});
  const int id = service.Send("gameChannel0", At({2026, 3, 29, 10, 0, 0}));
  EXPECT_GT(id, 0);
  std::vector<int> shown;
  service.SetShowListener([&](const LocalNotificationService::Entry& e) { shown.push_back(e.id); });
  // From 11:00 on the 27th to 10:00 on the 29th the clock face moves 47 hours, but one is skipped,
  // leaving 46. An entry is due from its exact second on, not before.
  clock.now += 46 * 3600 - 1;  // 09:59:59 local on the 29th
  service.DeliverDue();
  EXPECT_TRUE(shown.empty());
  clock.now += 1;
  service.DeliverDue();
  EXPECT_EQ(shown, (std::vector<int>{id}));
  EXPECT_TRUE(service.scheduled().empty());
  EXPECT_EQ(service.shown().size(), 1u);
}

// Fire times are built with ToLocal from instants, so no zone has to be fixed. With the clock at
// 1000, the entry for 0 is already due and the one for 5000 is not.
TEST(NotificationServiceTest, UnknownChannelsAreRefusedAndCancelAllClearsBothLists) {
  FixedClock clock;
  clock.now = 1000;
  LocalNotificationService service(clock, {});
  EXPECT_EQ(service.Send("gameChannel0", At(ToLocal(0))), -1);
  service.RegisterChannel({"gameChannel0", "Default channel", "Generic notifications", 2});
  const int first = service.Send("gameChannel0", At(ToLocal(0)));
  const int second = service.Send("gameChannel0", At(ToLocal(5000)));
  EXPECT_LT(first, second);
  service.DeliverDue();
  EXPECT_EQ(service.shown().size(), 1u);
  EXPECT_EQ(service.scheduled().size(), 1u);
  service.CancelAll();
  EXPECT_TRUE(service.shown().empty());
  EXPECT_TRUE(service.scheduled().empty());
}

TEST(NotificationServiceTest, WhatARunLeftScheduledIsThereAtTheNextStartAndDamageIsSurvived) {
  TempFolder folder;
  const auto file = folder.path() / "notifications.json";
  FixedClock clock;
  int firstId = 0;
  {
    LocalNotificationService service(clock, file);
    service.RegisterChannel({"gameChannel0", "", "", 2});
    firstId = service.Send("gameChannel0", At(ToLocal(100000), "later"));
  }
  {
    // The first service has been destroyed, so this entry comes from the file. Ids continue above
    // the stored one, which keeps a new notification apart from one still scheduled.
    LocalNotificationService service(clock, file);
    ASSERT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.scheduled()[0].notification.text, "later");
    service.RegisterChannel({"gameChannel0", "", "", 2});
    EXPECT_GT(service.Send("gameChannel0", At(ToLocal(0))), firstId) << "ids keep increasing";
  }
  // Three kinds of damage: text that is not JSON, fields of the wrong type or length with a number
  // far outside int, and an id at the largest int, which leaves no room for a higher next id.
  for (const char* damaged : {"{not json", R"({"scheduled": [{"id": "x", "fire": [1]}], "nextId": 1e99})",
                              R"({"scheduled": [{"id": 2147483647, "fire": [2026,1,1,0,0,0]}]})"}) {
    std::ofstream(file) << damaged;
    LocalNotificationService service(clock, file);
    EXPECT_TRUE(service.scheduled().empty()) << damaged;
  }
}
