/*
 * Tests the control of single tweens: clocks, delay, pause, links, killing and callbacks that
 * throw or change the set of tweens. The tests tween local variables, step the global manager by
 * hand and check values and state afterwards. Step takes the game delta first and the real delta
 * second, which lets a test stop one clock alone.
 */
#include "TweenFixture.h"

namespace quarnel::testing {
namespace {

using TweenControl = TweenTest;

TEST_F(TweenControl, GameTimeStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
  float game = 0, real = 0;
  int gameCalls = 0;
  auto gameTween = Linear(game, 1, 1);
  auto realTween = Linear(real, 1, 1);
  realTween->SetRealTime();
  auto wait = tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
  for (int i = 0; i < 60; ++i) Step(0, 1.0f / 60);  // a paused second: scaled delta 0
  EXPECT_EQ(game, 0);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FALSE(realTween->IsActive());
  EXPECT_TRUE(gameTween->IsActive());
  // The pause added nothing to either game-time tween, so the call falls due only now and game is
  // exactly halfway.
  Step(0.5f, 0.5f);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_FLOAT_EQ(game, 0.5f);
}

TEST_F(TweenControl, IsActiveUntilFinishedOrKilledUnlessKeptAfterCompletion) {
  float v = 0;
  auto finished = Linear(v, 1, 0.1f);
  auto killed = Linear(v, 1, 0.1f);
  auto kept = Linear(v, 1, 0.1f);
  // Keeps the finished tween in the manager, which is why one is still counted at the end.
  kept->SetAutoKill(false);
  killed->Kill();
  Run(0.2f);
  EXPECT_FALSE(finished->IsActive());
  EXPECT_FALSE(killed->IsActive());
  EXPECT_TRUE(kept->IsActive());
  EXPECT_TRUE(kept->IsComplete());
  EXPECT_FALSE(kept->IsPlaying());
  EXPECT_EQ(TweenManager::global().count(), 1u);
}

TEST_F(TweenControl, UpdateAndCompleteCallbacksOfASingleTween) {
  float v = 0;
  int updates = 0, completes = 0;
  auto tween = Linear(v, 2, 0.1f);
  tween->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  // Five steps of 0.02 s fill the 0.1 s, so the tween finishes in the fifth and the other five
  // must call nothing.
  for (int i = 0; i < 10; ++i) Step(0.02f, 0.02f);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(v, 2);
}

TEST_F(TweenControl, DelayPostponesTheStartAndTheCapture) {
  float v = 0;
  auto tween = Linear(v, 1, 1);
  tween->SetDelay(0.5f);
  Step(0.4f, 0.4f);
  // Still within the delay, so the tween has not read its start yet and will take this value: 0.5
  // + 0.5 * 0.5 = 0.75.
  v = 0.5f;
  Step(0.6f, 0.6f);  // starts (from 0.5) in this update, already 0.5 s into the move
  EXPECT_NEAR(v, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(tween->Duration(), 1.5f);
}

TEST_F(TweenControl, PauseHoldsAndPlayResumes) {
  float v = 0;
  auto tween = Linear(v, 1, 1);
  Step(0.25f, 0.25f);
  tween->Pause();
  // Time passed while paused is lost, not made up later: v goes from 0.25 to 0.5 after resuming.
  Step(0.5f, 0.5f);
  EXPECT_NEAR(v, 0.25f, 1e-5f);
  tween->Play();
  Step(0.25f, 0.25f);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenControl, LinkKillsTheTweenWithoutCallbacksOnceTheTargetIsGone) {
  float v = 0;
  bool alive = true, completed = false;
  auto tween = Linear(v, 1, 1);
  tween->SetLink([&] { return alive; }).OnComplete([&] { completed = true; });
  Step(0.5f, 0.5f);
  alive = false;
  // This step would have finished the tween. That v stays at 0.5 shows the link is checked before
  // the value is written.
  Step(0.5f, 0.5f);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(completed);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenControl, ThrowingCallbackIsContainedAndTheTweenFinishes) {
  float v = 0;
  auto tween = Linear(v, 1, 0.1f);
  // An exception from a callback doesn't end the tween, unlike one from its setter in the next
  // test.
  tween->OnUpdate([] { throw std::runtime_error("boom"); });
  Run(0.2f);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenControl, TweenWhoseTargetThrowsIsDroppedAndOthersGoOn) {
  float v = 0;
  auto broken =
      tweens::Float([] { return 0.0f; }, [](float) { throw std::runtime_error("target gone"); }, 1, 1);
  auto fine = Linear(v, 1, 1);
  Step(0.5f, 0.5f);
  EXPECT_FALSE(broken->IsActive());
  EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenControl, TweensCreatedInACallbackStartInTheNextUpdate) {
  float v = 0;
  TweenHandle second;
  auto first = tweens::DelayedCall(0.1f, [&] { second = Linear(v, 1, 1); });
  // The new tween gets no share of the update that created it, so v is still 0 here.
  Step(0.1f, 0.1f);
  ASSERT_TRUE(second);
  EXPECT_EQ(v, 0);
  Step(0.5f, 0.5f);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenControl, KillAllFromACallbackStopsEverything) {
  float v = 0;
  auto other = Linear(v, 1, 1);
  // Runs inside Update, so the manager must bear having its tweens killed while it is working
  // through them, the calling one included.
  auto killer = tweens::DelayedCall(0.1f, [] { TweenManager::global().KillAll(); });
  Step(0.2f, 0.2f);
  EXPECT_FALSE(other->IsActive());
  EXPECT_EQ(TweenManager::global().count(), 0u);
}

TEST_F(TweenControl, ValuesOfEveryKind) {
  Vector3 p{1, 2, 3};
  Color c{0, 0, 0, 1};
  Vector2 a{0, 0};
  // The returned handle is dropped; the manager alone keeps the tween running.
  tweens::To<Vector3>([&] { return p; }, [&](Vector3 x) { p = x; }, {3, 2, 1}, 1)->SetEase(Ease::Linear);
  tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1)->SetEase(Ease::Linear);
  auto fixed = tweens::To<Vector2>([&] { return a; }, [&](Vector2 x) { a = x; }, {10, 0}, 1);
  // From replaces the start that would be read from a: halfway from -10 to 10 is 0, whereas
  // starting at a's own 0 would give 5.
  fixed->From({-10, 0}).SetEase(Ease::Linear);
  Step(0.5f, 0.5f);
  EXPECT_EQ(p, (Vector3{2, 2, 2}));
  EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(a, (Vector2{0, 0}));
}

}  // namespace
}  // namespace quarnel::testing
