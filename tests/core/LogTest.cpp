/*
 * Checks how the log hands messages to its subscribers and how Guarded turns an exception into a
 * log entry. The log is static and shared by the whole process, so the fixture subscribes a
 * recording listener before each test and removes it afterwards. Tests then send messages and
 * compare what was recorded.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace quarnel {
namespace {

struct Entry {
  std::string message, trace;
  LogType type;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrSink(false);
    id_ = Log::Subscribe([this](std::string_view m, std::string_view t, LogType type) {
      // The views do not own their text, so copies are stored for checks made after the call.
      entries_.push_back({std::string(m), std::string(t), type});
    });
  }
  void TearDown() override {
    Log::Unsubscribe(id_);
    Log::SetStderrSink(true);
  }
  std::uint64_t id_ = 0;
  std::vector<Entry> entries_;
};

TEST_F(LogTest, SubscribersReceiveEveryKind) {
  Log::Message("m");
  Log::Warning("w");
  Log::Error("e");
  Log::Assert(true, "not logged");
  Log::Assert(false, "a");
  // Five calls give four entries, since an assertion that holds logs nothing.
  ASSERT_EQ(entries_.size(), 4u);
  EXPECT_EQ(entries_[0].type, LogType::Log);
  EXPECT_EQ(entries_[1].type, LogType::Warning);
  EXPECT_EQ(entries_[2].type, LogType::Error);
  EXPECT_EQ(entries_[3].type, LogType::Assert);
  EXPECT_EQ(entries_[3].message, "a");
  EXPECT_TRUE(entries_[0].trace.empty());
}

TEST_F(LogTest, BarrierLogsTheExceptionWithWhereItWasCaughtAndGoesOn) {
  EXPECT_FALSE(Guarded("Update of 'Player'", [] { throw Error("bad blueprint", "fix it"); }));
  EXPECT_TRUE(Guarded("fine", [] {}));
  ASSERT_EQ(entries_.size(), 1u);
  EXPECT_EQ(entries_[0].type, LogType::Exception);
  EXPECT_NE(entries_[0].message.find("bad blueprint"), std::string::npos);
  // The place passed to Guarded arrives as the trace, apart from the message.
  EXPECT_EQ(entries_[0].trace, "Update of 'Player'");
}

TEST_F(LogTest, UnsubscribedListenersHearNothingAndThrowingListenersDoNotBreakOthers) {
  const auto thrower =
      Log::Subscribe([](std::string_view, std::string_view, LogType) { throw std::runtime_error("x"); });
  Log::Message("one");
  Log::Unsubscribe(thrower);
  // TearDown unsubscribes this id once more, so removing an unknown id has to be accepted.
  Log::Unsubscribe(id_);
  Log::Message("two");
  ASSERT_EQ(entries_.size(), 1u);
  EXPECT_EQ(entries_[0].message, "one");
}

TEST_F(LogTest, AListenerMaySubscribeAndUnsubscribeWhileBeingCalled) {
  std::vector<std::string> heard;
  std::uint64_t self = 0, joined = 0;
  self = Log::Subscribe([&](std::string_view m, std::string_view, LogType) {
    heard.push_back("self:" + std::string(m));
    // The id is captured by reference because it is assigned only after Subscribe returns, which
    // is before the first message.
    Log::Unsubscribe(self);
    joined = Log::Subscribe([&](std::string_view m2, std::string_view, LogType) {
      heard.push_back("joined:" + std::string(m2));
    });
  });
  Log::Message("one");  // the newcomer hears from the next message on
  Log::Message("two");
  Log::Unsubscribe(joined);
  Log::Message("three");
  EXPECT_EQ(heard, (std::vector<std::string>{"self:one", "joined:two"}));
  EXPECT_EQ(entries_.size(), 3u) << "the fixture's listener heard all three";
}

}  // namespace
}  // namespace quarnel
