/*
 * Exercises coroutine routines stepped by hand and then through the scheduler. A routine runs
 * until its next wait, and Step continues it only once that wait is over, returning false when it
 * has ended. Waits are measured against the static Time, so tests move it on with Frame between
 * steps. The scheduler steps its routines in ResumeAll, can stop them by owner, and drops those
 * that end or throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace quarnel {
namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Time::SetTimeScale(1);
    Log::SetStderrSink(false);
  }
  void TearDown() override {
    Time::Reset();
    Log::SetStderrSink(true);
  }
  // One frame of the given real length.
  void Frame(double dt = 0.1) {
    // BeginFrame takes both the frame's length and the running total, so the total is kept here.
    now_ += dt;
    Time::BeginFrame(dt, now_);
  }
  double now_ = 0;
};

Routine Record(std::vector<std::string>& log) {
  log.push_back("a");
  co_await NextFrame{};
  log.push_back("b");
  co_await WaitSeconds{0.25f};
  log.push_back("c");
}

TEST_F(RoutineTest, FirstStepRunsOnFirstStepCallAndWaitsLastAtLeastAFrame) {
  std::vector<std::string> log;
  Routine r = Record(log);
  EXPECT_TRUE(log.empty());  // nothing runs at creation
  EXPECT_TRUE(r.Step());
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_TRUE(r.Step());  // same frame: the one-frame wait holds
  EXPECT_EQ(log.size(), 1u);
  Frame();
  EXPECT_TRUE(r.Step());
  EXPECT_EQ(log.size(), 2u);
  Frame();  // 0.1 of 0.25 s
  Frame();  // 0.2
  // The 0.25 s wait began when "b" was logged. Two frames make 0.2 s, so this step changes
  // nothing; the third makes 0.3 s and lets it go on.
  r.Step();
  EXPECT_EQ(log.size(), 2u);
  Frame();  // 0.3
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(log.back(), "c");
  EXPECT_TRUE(r.done());
}

// The coroutine keeps the reference while suspended, so the caller's variable has to outlive the
// routine.
Routine WaitScaled(bool& done) {
  co_await WaitSeconds{0.1f};
  done = true;
}
Routine WaitReal(bool& done) {
  co_await WaitRealSeconds{0.1f};
  done = true;
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealWaitsDoNot) {
  bool scaled = false, real = false;
  Routine a = WaitScaled(scaled), b = WaitReal(real);
  // These first steps start both waits; the time scale is set to zero only afterwards.
  a.Step();
  b.Step();
  Time::SetTimeScale(0);
  // Five frames of 0.05 s add 0.25 s of real time, past the 0.1 s wait, but no scaled time.
  for (int i = 0; i < 5; ++i) {
    Frame(0.05);
    a.Step();
    b.Step();
  }
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
}

Routine Until(const bool& flag, int& resumed) {
  co_await WaitUntil{[&] { return flag; }};
  ++resumed;
}

TEST_F(RoutineTest, WaitUntilResumesOnceThePredicateHolds) {
  bool flag = false;
  int resumed = 0;
  Routine r = Until(flag, resumed);
  r.Step();
  Frame();
  r.Step();
  EXPECT_EQ(resumed, 0);
  flag = true;
  Frame();
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(resumed, 1);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child 1");
  co_await NextFrame{};
  log.push_back("child 2");
}
Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent 1");
  // Awaiting a routine runs it up to its first wait within the parent's own step.
  co_await Child(log);
  log.push_back("parent 2");
}

TEST_F(RoutineTest, NestedRoutineRunsItsFirstStepAtOnceAndParentContinuesWhenItEnds) {
  std::vector<std::string> log;
  Routine r = Parent(log);
  r.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1"}));
  Frame();
  // One step ends the child and carries on with the parent, with no extra frame between them.
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1", "child 2", "parent 2"}));
}

Routine AwaitOperation(std::shared_ptr<AsyncOperation> op, bool& resumed) {
  co_await op;
  resumed = true;
}

TEST_F(RoutineTest, OperationWaitEndsWhenDoneOrFailed) {
  for (bool fail : {false, true}) {
    auto op = std::make_shared<AsyncOperation>();
    bool resumed = false;
    Routine r = AwaitOperation(op, resumed);
    r.Step();
    Frame();
    r.Step();
    EXPECT_FALSE(resumed);
    if (fail)
      op->Fail("no such scene");
    else
      op->Complete();
    // No new frame has begun since the last step, so a finished operation releases its waiter
    // within the same frame.
    r.Step();
    EXPECT_TRUE(resumed);
  }
}

struct Flag {
  bool& destroyed;
  // Runs when the coroutine's locals are destroyed, which makes that moment visible to the test.
  ~Flag() { destroyed = true; }
};
Routine Holding(bool& destroyed) {
  Flag f{destroyed};
  // The routine is still suspended here when Stop is called, so the flag can be set only by
  // destroying its frame.
  co_await NextFrame{};
  co_await NextFrame{};
}
Routine Throwing() {
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, StopDestroysLocalsAndExceptionsEndTheRoutine) {
  bool destroyed = false;
  Routine r = Holding(destroyed);
  r.Step();
  r.Stop();
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(r.done());

  Routine t = Throwing();
  t.Step();
  Frame();
  // The exception passes out of Step to the caller, and the routine counts as ended afterwards.
  EXPECT_THROW(t.Step(), std::runtime_error);
  EXPECT_TRUE(t.done());
}

Routine Counting(int& steps) {
  for (;;) {
    ++steps;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, ResumeStepsWhateverTheWait) {
  int steps = 0;
  Routine r = Counting(steps);
  r.Resume();
  r.Resume();  // same frame, but Resume ignores the wait
  EXPECT_EQ(steps, 2);
}

Routine StartsAnother(RoutineScheduler& s, std::vector<std::string>& log) {
  log.push_back("outer");
  co_await NextFrame{};
  // The list is passed as a parameter, not captured. The lambda object is a temporary that is gone
  // before the routine resumes, so a capture would dangle, while parameters are kept in the
  // coroutine's frame.
  s.Start(nullptr, [](std::vector<std::string>& l) -> Routine {
    l.push_back("inner 1");
    co_await NextFrame{};
    l.push_back("inner 2");
  }(log));
  log.push_back("outer end");
}

TEST_F(RoutineTest, SchedulerRunsFirstStepAtOnceAndLateStartersWaitForTheNextPass) {
  RoutineScheduler s;
  std::vector<std::string> log;
  s.Start(this, StartsAnother(s, log));
  EXPECT_EQ(log, std::vector<std::string>{"outer"});
  Frame();
  s.ResumeAll();
  // Start runs the inner routine's first step before returning, hence "inner 1" before "outer
  // end". Its second step is left for a later pass.
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner 1", "outer end"}));
  // The outer routine has ended and been removed; the inner one remains.
  EXPECT_EQ(s.count(), 1u);
  Frame();
  s.ResumeAll();
  EXPECT_EQ(log.back(), "inner 2");
  EXPECT_EQ(s.count(), 0u);
}

Routine StopsOwner(RoutineScheduler& s, const void* owner, int& after) {
  co_await NextFrame{};
  // The routine asks for its own removal while it is running. A coroutine may be destroyed only
  // while suspended, so its frame has to survive this call. It must not get past the next wait,
  // which is why after stays 0.
  s.StopOwner(owner);
  co_await NextFrame{};
  ++after;
}

TEST_F(RoutineTest, SchedulerStopsByOwnerEvenFromInsideTheRoutine) {
  RoutineScheduler s;
  int after = 0, steps = 0;
  // Only the address matters, as the key that groups routines; the value is not used.
  const int owner = 0;
  s.Start(&owner, StopsOwner(s, &owner, after));
  s.Start(&owner, Counting(steps));
  s.Start(nullptr, Counting(steps));
  for (int i = 0; i < 3; ++i) {
    Frame();
    s.ResumeAll();
  }
  EXPECT_EQ(after, 0);
  EXPECT_EQ(s.count(), 1u);  // only the ownerless counter is left
}

TEST_F(RoutineTest, SchedulerLogsAThrowingRoutineAndDropsIt) {
  std::vector<std::string> messages;
  const auto id = Log::Subscribe([&](std::string_view m, std::string_view t, LogType type) {
    if (type == LogType::Exception) messages.push_back(std::string(m) + " @ " + std::string(t));
  });
  RoutineScheduler s;
  // The first step reaches the wait without trouble, so the exception comes out in ResumeAll,
  // which logs it with this label as the trace instead of letting it escape.
  s.Start(nullptr, Throwing(), "routine of 'Boss'");
  Frame();
  s.ResumeAll();
  Log::Unsubscribe(id);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "routine failed @ routine of 'Boss'");
  EXPECT_EQ(s.count(), 0u);
}

}  // namespace
}  // namespace quarnel
