#include <string>
#include <vector>

#include "TweenFixture.h"
#include "tests/support/AllocationCount.h"

namespace quarnel::testing {
namespace {

using SequenceTimeline = TweenTest;

// The hit flash: tweens to white at 0-0.1 (one per renderer), an interval to 0.11, tweens to black joined
// at 0.1 ending at 0.2, completion at 0.2.
TEST_F(SequenceTimeline, FlashInsertIntervalJoinLandsOnSpecifiedTimes) {
  float a = 0.5f, b = 0.25f;
  bool completed = false;
  auto seq = tweens::NewSequence();
  seq->Insert(0, Linear(a, 1, 0.1f));
  seq->Insert(0, Linear(b, 1, 0.1f));
  seq->AppendInterval(0.01f);
  seq->Join(Linear(a, 0, 0.1f));
  seq->Join(Linear(b, 0, 0.1f));
  seq->OnComplete([&] { completed = true; });
  EXPECT_FLOAT_EQ(seq->Duration(), 0.2f);

  Step(0.05f, 0.05f);
  EXPECT_NEAR(a, 0.75f, 1e-5f);  // halfway from the value it had when the sequence started
  EXPECT_NEAR(b, 0.625f, 1e-5f);
  Step(0.05f, 0.05f);
  EXPECT_NEAR(a, 1.0f, 1e-5f);  // the black tweens start from white at 0.1
  Step(0.05f, 0.05f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_FALSE(completed);
  Step(0.06f, 0.06f);
  EXPECT_NEAR(a, 0.0f, 1e-5f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTimeline, ToTweensCaptureTheValueWhenTheyStart) {
  float y = 10;
  auto seq = tweens::NewSequence();
  seq->AppendInterval(3).Append(tweens::Float(Get(y), Set(y), 8, 2));
  Step(1, 1);
  y = 4;  // changed before the move begins: the move starts from here
  Step(2.5f, 2.5f);
  EXPECT_GT(y, 4);
  EXPECT_LT(y, 8);
  Step(2, 2);
  EXPECT_FLOAT_EQ(y, 8);
}

TEST_F(SequenceTimeline, CallbacksPassedInOneFrameRunOnceInTheOrderAdded) {
  std::vector<std::string> calls;
  auto seq = tweens::NewSequence();
  seq->AppendInterval(0.4f).AppendCallback([&] { calls.push_back("a"); });
  seq->AppendInterval(0.4f).AppendCallback([&] { calls.push_back("b"); });
  seq->InsertCallback(0.1f, [&] { calls.push_back("early"); });
  seq->OnComplete([&] { calls.push_back("complete"); });
  Step(0.05f, 0.05f);
  EXPECT_TRUE(calls.empty());
  Step(1, 1);
  // Callbacks run in the order they were added; "early" was added last.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "early", "complete"}));
}

TEST_F(SequenceTimeline, IntervalCallbackFiresOnTheFirstTickAtOrPastTheInterval) {
  int calls = 0;
  auto seq = tweens::NewSequence();
  seq->AppendInterval(0.5f).AppendCallback([&] { ++calls; });
  Step(0.25f, 0.25f);
  EXPECT_EQ(calls, 0);
  Step(0.25f, 0.25f);
  EXPECT_EQ(calls, 1);
  Step(0.25f, 0.25f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTimeline, KilledSequenceNeverCallsBack) {
  int calls = 0;
  float v = 0;
  auto seq = tweens::NewSequence();
  seq->Append(tweens::Float(Get(v), Set(v), 1, 1)).AppendCallback([&] { ++calls; });
  seq->OnComplete([&] { ++calls; });
  Step(0.5f, 0.5f);
  const float before = v;
  seq->Kill();
  EXPECT_FALSE(seq->IsActive());
  Run(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(v, before);
  EXPECT_EQ(TweenManager::global().count(), 0u);
}

TEST_F(SequenceTimeline, CompleteWithoutCallbacksJumpsToTheEndSilently) {
  int calls = 0;
  float v = 0;
  auto seq = tweens::NewSequence();
  seq->Append(tweens::Float(Get(v), Set(v), 1, 1)).AppendCallback([&] { ++calls; });
  seq->OnComplete([&] { ++calls; });
  Step(0.1f, 0.1f);
  seq->Complete(false);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTimeline, CompleteWithCallbacksRunsThePassedCallbacks) {
  int inner = 0, complete = 0;
  auto seq = tweens::NewSequence();
  seq->AppendInterval(1).AppendCallback([&] { ++inner; });
  seq->OnComplete([&] { ++complete; });
  seq->Complete();
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(complete, 1);
}

// The pop-up: move out in 0.3 s, hold 1 s; on completion play backwards over the whole timeline, hold
// included; the rewind ends it. 2.6 s in all.
TEST_F(SequenceTimeline, PopupPlaysBackwardsOverTheWholeTimeline) {
  float x = 0;
  bool rewound = false;
  auto seq = tweens::NewSequence();
  seq->Append(tweens::Float(Get(x), Set(x), 100, 0.3f)).AppendInterval(1);
  seq->SetAutoKill(false);
  seq->OnComplete([&] { seq->PlayBackwards(); });
  seq->OnRewind([&] { rewound = true; });
  Run(1.3f);
  EXPECT_FLOAT_EQ(x, 100);
  Run(1.0f);  // the hold, backwards
  EXPECT_FLOAT_EQ(x, 100);
  EXPECT_FALSE(rewound);
  Run(0.29f);
  EXPECT_GT(x, 0);
  Run(0.02f);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_TRUE(rewound);
  EXPECT_TRUE(seq->IsActive());  // kept for the next showing
  EXPECT_FALSE(seq->IsPlaying());

  rewound = false;
  seq->PlayForward();
  Run(0.3f);
  EXPECT_FLOAT_EQ(x, 100);
}

TEST_F(SequenceTimeline, PlayForwardReversesABackwardsPlayFromWhereItIs) {
  float x = 0;
  auto seq = tweens::NewSequence();
  seq->Append(Linear(x, 1, 1));
  seq->SetAutoKill(false);
  Step(0.6f, 0.6f);
  seq->PlayBackwards();
  Step(0.2f, 0.2f);
  EXPECT_NEAR(x, 0.4f, 1e-5f);
  seq->PlayForward();
  Step(0.1f, 0.1f);
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  seq->PlayForward();  // already forward: nothing changes
  Step(0.1f, 0.1f);
  EXPECT_NEAR(x, 0.6f, 1e-5f);
}

TEST_F(SequenceTimeline, RewindingTwoTweensOnOneTargetRestoresTheFirstStart) {
  float v = 0.3f;
  auto seq = tweens::NewSequence();
  seq->Append(tweens::Float(Get(v), Set(v), 1, 0.1f));
  seq->Append(tweens::Float(Get(v), Set(v), 0, 0.1f));
  seq->SetAutoKill(false);
  Run(0.2f);
  EXPECT_FLOAT_EQ(v, 0);
  seq->PlayBackwards();
  Run(0.2f);
  EXPECT_FLOAT_EQ(v, 0.3f);
}

class KeptSequence : public TweenTest {
 protected:
  // A kept flash of v: up over 0.1, back down over 0.1 with a callback at each return.
  SequenceHandle KeptFlash(float& v, int& returns) {
    auto seq = tweens::NewSequence();
    seq->Insert(0, Linear(v, 1, 0.1f));
    seq->AppendInterval(0.01f);
    auto back = Linear(v, 0, 0.1f);
    back->OnComplete([&returns] { ++returns; });
    seq->Insert(0.1f, back);
    seq->SetAutoKill(false);
    return seq;
  }
};

// Played again at any moment (rising, at the top, falling, long over), a kept sequence runs exactly as a new
// one made then: each tween takes its start value again, every callback runs again, and it completes again.
TEST_F(KeptSequence, ReplayRunsAsANewSequenceMadeAtThatMoment) {
  for (const float at : {0.0f, 0.03f, 0.1f, 0.15f, 0.5f}) {
    SCOPED_TRACE(at);
    TweenManager::global().KillAll();
    float kept = 0, fresh = 0;
    int keptReturns = 0, freshReturns = 0;
    SequenceHandle replayed = KeptFlash(kept, keptReturns);
    Run(at);
    fresh = kept;
    replayed->Replay();
    SequenceHandle made = KeptFlash(fresh, freshReturns);
    const int returnsBefore = keptReturns;
    for (int frame = 0; frame < 25; ++frame) {
      Step(0.01f, 0.01f);
      ASSERT_FLOAT_EQ(kept, fresh) << "frame " << frame;
      ASSERT_EQ(keptReturns - returnsBefore, freshReturns) << "frame " << frame;
      ASSERT_EQ(replayed->IsComplete(), made->IsComplete()) << "frame " << frame;
    }
    EXPECT_EQ(freshReturns, 1);
    EXPECT_TRUE(replayed->IsActive());
  }
}

// Killed stays killed; a kept sequence replayed over and over takes no new memory.
TEST_F(KeptSequence, ReplayLeavesAKilledSequenceAndAllocatesNothing) {
  float v = 0;
  int returns = 0;
  SequenceHandle killed = KeptFlash(v, returns);
  killed->Kill();
  killed->Replay();
  EXPECT_FALSE(killed->IsActive());
  Run(0.3f);
  EXPECT_FLOAT_EQ(v, 0);

  SequenceHandle kept = KeptFlash(v, returns);
  Run(0.3f);
  const std::uint64_t before = AllocationCount();
  for (int hit = 0; hit < 50; ++hit) {
    kept->Replay();
    for (int frame = 0; frame < hit % 7 * 4; ++frame) Step(0.01f, 0.01f);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(TweenManager::global().count(), 1u);
}

}  // namespace
}  // namespace quarnel::testing
