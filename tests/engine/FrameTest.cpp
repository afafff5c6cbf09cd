/*
 * Steps an engine frame by frame and checks what runs in a frame, in which order and with what
 * time. Hooks, Recorder and Routiner append to the shared Calls() list, which Take empties so that
 * a test can look at one frame alone. The frame length is set through the harness, which makes the
 * counts of fixed steps and the ends of waits exact. Routines are followed from their start
 * through each kind of wait to their end with their object or behaviour.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "tests/engine/TestTypes.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

using Strings = std::vector<std::string>;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // The list outlives a single test, so entries from an earlier one must go first.
    Calls().clear();
  }
  void Hook(FramePhase phase, const std::string& name, int order = 0) {
    // The name is captured by value because the hook runs long after this call has returned.
    h.engine().AddHook(phase, order, name, [name] { Calls().push_back(name); });
  }
  Strings Take() {
    Strings out;
    out.swap(Calls());
    return out;
  }
  EngineHarness h;
};

class Routiner : public Behaviour {
 public:
  int steps = 0;

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // Has no end of its own: it stops when the engine drops it, which the tests on deactivation and
  // destruction rely on.
  Routine Run() {
    for (;;) {
      Calls().push_back("routine");
      ++steps;
      co_await NextFrame{};
    }
  }
};

// The hooks are added in roughly the reverse of the expected order, so the order of adding cannot
// produce the right result by chance.
TEST_F(FrameTest, PhasesRunInTheOrderOfTheFrame) {
  Hook(FramePhase::Render, "render");
  Hook(FramePhase::Animation, "animation");
  Hook(FramePhase::Tweens, "tweens");
  Hook(FramePhase::FixedStepEnd, "physics");
  Hook(FramePhase::FixedStepBegin, "fixed begin");
  Hook(FramePhase::Input, "ui input");
  auto& r = Objects::Create("A").AddComponent<Recorder>();
  r.recordFixed = true;
  Objects::Create("R").AddComponent<Routiner>();
  // Equal to one fixed step, so the checked frame holds exactly one FixedUpdate.
  h.SetFrameDelta(0.02);
  h.Step();
  // Throws away the first frame, in which the objects start and the routine takes its first step
  // inside Start.
  Take();
  h.engine().scenes().LoadSceneAsync("Missing");  // carried out after the late phase
  h.Step();
  const Strings frame = Take();
  EXPECT_EQ(frame, (Strings{"ui input", "fixed begin", "A:FixedUpdate", "physics", "A:Update", "routine",
                            "tweens", "animation", "A:LateUpdate", "render"}));
  EXPECT_TRUE(h.Logged(LogType::Error, "Cannot load scene 'Missing'"));
}

TEST_F(FrameTest, HooksOfOnePhaseRunByOrderAndCanBeRemovedAndFailAlone) {
  // Added in the order 100, -10, 0 and expected to run as -10, 0, 100. The middle hook throws, yet
  // "present" after it still runs.
  Hook(FramePhase::Render, "present", 100);
  Hook(FramePhase::Render, "cull", -10);
  const auto draw =
      h.engine().AddHook(FramePhase::Render, 0, "draw", [] { throw std::runtime_error("no GL"); });
  h.Step();
  EXPECT_EQ(Take(), (Strings{"cull", "present"}));
  ASSERT_EQ(h.LogOf(LogType::Exception).size(), 1u);
  // The logged exception carries the hook's name in place of a stack trace.
  EXPECT_EQ(h.LogOf(LogType::Exception)[0].stackTrace, "draw");
  h.engine().RemoveHook(draw);
  h.Step();
  EXPECT_EQ(Take(), (Strings{"cull", "present"}));
  EXPECT_EQ(h.LogOf(LogType::Exception).size(), 1u);
}

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
  int steps = 0;
  h.engine().AddHook(FramePhase::FixedStepBegin, 0, "count", [&] {
    ++steps;
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  });
  struct Case {
    double frame;
    float scale;
    int frames;
    int expected;
  };
  // Expected steps are the scaled time over 0.02: ten frames of 0.01 make 0.1 and so 5 steps, and
  // half speed turns 0.2 into 0.1, again 5. The 2 second frame is first capped to a third of a
  // second, which holds 16 whole steps.
  for (const Case& c : {Case{0.02, 1, 10, 10}, Case{0.01, 1, 10, 5}, Case{0.05, 1, 4, 10},
                        Case{0.1, 0, 10, 0}, Case{0.02, 0.5f, 10, 5}, Case{2.0, 1, 1, 16}}) {
    EngineHarness fresh;
    steps = 0;
    fresh.engine().AddHook(FramePhase::FixedStepBegin, 0, "count", [&] { ++steps; });
    Time::SetTimeScale(c.scale);
    fresh.SetFrameDelta(c.frame);
    fresh.Step(c.frames);
    EXPECT_EQ(steps, c.expected) << "frame " << c.frame << " scale " << c.scale;
    Time::SetTimeScale(1);
  }
  steps = 0;
  h.StepFixed();  // one alone, outside a frame
  EXPECT_EQ(steps, 1);
}

TEST_F(FrameTest, TimeIsScaledCappedAndCounted) {
  h.SetFrameDelta(0.5);
  h.Step();
  // The cap applies to scaled time alone: the half second stays whole in the unscaled delta, and
  // two such frames make the 1.0 of real time below.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  Time::SetTimeScale(0);
  h.Step();
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
}

TEST_F(FrameTest, RoutinesStartAtOnceAndDieWithTheirObjectsActivity) {
  SceneObject& o = Objects::Create("R");
  auto& r = o.AddComponent<Routiner>();
  h.Step();
  EXPECT_EQ(r.steps, 1);  // first step inside Start
  h.Step(2);
  EXPECT_EQ(r.steps, 3);
  // Switching off ends the routine at once, and switching on again does not bring it back because
  // Start does not run a second time.
  o.SetActive(false);
  o.SetActive(true);
  h.Step(2);
  EXPECT_EQ(r.steps, 3);
  EXPECT_EQ(h.engine().routines().count(), 0u);
}

class Waiter : public Behaviour {
 public:
  std::vector<std::string> log;
  bool ready = false;

  Routine Run() {
    log.push_back("start");
    co_await WaitSeconds{0.1f};
    log.push_back("scaled");
    co_await WaitRealSeconds{0.05f};
    log.push_back("real");
    co_await WaitUntil{[this] { return ready; }};
    log.push_back("until");
    co_await Nested();
    log.push_back("nested done");
    co_await Engine::current().scenes().LoadSceneAsync("Next");
    log.push_back("loaded");
  }
  Routine Nested() {
    log.push_back("nested");
    co_await NextFrame{};
  }
};

TEST_F(FrameTest, BehaviourRoutinesWaitForEachKind) {
  h.WriteContent("Scenes/Next.json", R"({"kind":"scene","objects":[]})");
  SceneObject& o = Objects::Create("W");
  // Without this the scene load would destroy the object, and the routine waiting for that load
  // would die before logging "loaded".
  Objects::DontDestroyOnLoad(o);
  auto& w = o.AddComponent<Waiter>();
  h.SetFrameDelta(0.05);
  w.StartRoutine(w.Run());
  EXPECT_EQ(w.log, Strings{"start"});
  Time::SetTimeScale(0);
  h.Step(5);
  EXPECT_EQ(w.log.size(), 1u);  // no scaled time passes
  Time::SetTimeScale(1);
  // Two frames of 0.05 make up the 0.1 scaled seconds; the five frames at scale 0 added nothing.
  // The real wait of 0.05 then takes one frame more.
  h.Step(2);
  EXPECT_EQ(w.log.back(), "scaled");
  h.Step();
  EXPECT_EQ(w.log.back(), "real");
  h.Step(3);
  EXPECT_EQ(w.log.back(), "real");
  w.ready = true;
  h.Step();
  // One frame brings two entries: the condition is met, and the nested routine runs at once up to
  // its own NextFrame.
  EXPECT_EQ(w.log, (Strings{"start", "scaled", "real", "until", "nested"}));
  h.Step();  // the load is requested in this frame's routine step and carried out at its end
  EXPECT_EQ(w.log.back(), "nested done");
  h.Step();
  EXPECT_EQ(w.log.back(), "loaded");
}

TEST_F(FrameTest, RoutinesDieWhenTheirBehaviourIsDestroyed) {
  SceneObject& o = Objects::Create("R");
  auto& r = o.AddComponent<Routiner>();
  h.Step(2);
  // One step inside Start and one in the second frame give at least 2.
  const int steps = r.steps;
  Objects::Destroy(r);
  h.Step();  // still runs in this frame: destruction comes at its end
  EXPECT_EQ(h.engine().routines().count(), 0u);
  EXPECT_GE(steps, 2);
}

}  // namespace
}  // namespace quarnel::testing
