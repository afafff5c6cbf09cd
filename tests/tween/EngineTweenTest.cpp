/*
 * Tests tweens that advance with the engine's own frames instead of manual updates. The harness
 * steps whole frames, and the tests check how tweens follow the time scale and what becomes of
 * them when their object is destroyed or the engine restarts.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

class EngineTweens : public ::testing::Test {
 protected:
  EngineHarness h;
  // Makes h.Step(5) half a second of unscaled time.
  void SetUp() override { h.SetFrameDelta(0.1); }
};

TEST_F(EngineTweens, TheFrameAdvancesGameTweensOnScaledTimeAndRealTweensOnRealTime) {
  SceneObject& box = Objects::Create("Box");
  float real = 0;
  auto move = tweens::MoveY(box.transform(), -2, 1);
  move->SetEase(Ease::Linear);
  auto fade = tweens::Float([&] { return real; }, [&](float v) { real = v; }, 1, 1);
  fade->SetEase(Ease::Linear).SetRealTime();
  h.Step(5);
  EXPECT_NEAR(box.transform().position().y, -1, 1e-4f);
  // At scale 0 the next five frames add nothing to the move, which stays at half of -2, while the
  // real-time tween covers its second half.
  Time::SetTimeScale(0);
  h.Step(5);
  EXPECT_NEAR(box.transform().position().y, -1, 1e-4f);  // paused
  EXPECT_FLOAT_EQ(real, 1);                              // went on
  Time::SetTimeScale(1);
  h.Step(5);
  EXPECT_NEAR(box.transform().position().y, -2, 1e-4f);
  EXPECT_FALSE(move->IsActive());
}

TEST_F(EngineTweens, TransformTweenDiesWithItsObject) {
  SceneObject& box = Objects::Create("Box");
  bool completed = false;
  auto grow = tweens::Scale(box.transform(), 2, 1);
  grow->OnComplete([&] { completed = true; });
  h.Step(2);
  Objects::Destroy(box);
  // Two seconds, twice the tween's length: had it lived on, it would have completed and set the
  // flag.
  h.Step(20);
  EXPECT_FALSE(grow->IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(EngineTweens, LinkedSequenceIsKilledWhenItsNodeIsDestroyed) {
  SceneObject& title = Objects::Create("Title");
  int calls = 0;
  auto seq = tweens::NewSequence();
  seq->Append(tweens::ScaleY(title.transform(), 0, 0.25f)).AppendCallback([&] { ++calls; });
  seq->Append(tweens::ScaleY(title.transform(), 1, 0.25f));
  // Ties the sequence as a whole to the object, its callback included.
  LinkTo(*seq, title);
  // 0.1 s into the first 0.25 s, so the callback is not yet due when the object goes; the ten
  // frames after that would have reached it.
  h.Step(1);
  Objects::Destroy(title);
  h.Step(10);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_EQ(calls, 0);
}

TEST_F(EngineTweens, ShakeEndsWhereItStarted) {
  SceneObject& chest = Objects::Create("Chest");
  chest.transform().SetLocalPosition({1, 2, 3});
  auto shake = tweens::ShakePosition(chest.transform(), 0.5f, 20, 10, 90);
  // 0.2 s of 0.5 s, in mid-shake; three more frames reach the end.
  h.Step(2);
  EXPECT_NE(chest.transform().localPosition(), (Vector3{1, 2, 3}));
  h.Step(3);
  EXPECT_EQ(chest.transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(shake->IsActive());
}

TEST_F(EngineTweens, TweensDieWithTheEngine) {
  float v = 0;
  auto tween = tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 10);
  // Only 0.1 s of a 10 s tween has passed, so nothing but the restart can have ended it.
  h.Step(1);
  h.RestartEngine();
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(TweenManager::global().count(), 0u);
}

}  // namespace
}  // namespace quarnel::testing
