/*
 * Tests the Animator component as it runs inside the engine: authored content goes in, and root
 * motion, events and state changes come out through receivers on the same object. The fixture
 * registers the types, writes a controller and a template, and sets a frame of 0.1 s; each test
 * then instantiates the hero, sets parameters or triggers, steps the harness and reads the
 * recorders or the state machine. Parameters take effect during a step, so they are set before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterAnimator.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorReceivers.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

// Like the game's root-motion part: speed = displacement / dt, kept when dt is 0.
class MoveRecorder : public Behaviour, public RootMotionReceiver {
 public:
  Vector3 speed;
  int calls = 0;
  void OnAnimatorMove(Animator&, Vector3 d, Quaternion, float dt) override {
    ++calls;
    // A paused frame has a dt of 0, so the guard avoids dividing by it and leaves the last real
    // speed in place.
    if (dt > 0) speed = d / dt;
  }
};

// Like the game's event catcher: each event replaces the last one caught.
class EventRecorder : public Behaviour, public AnimationEventReceiver {
 public:
  std::vector<std::string> names;
  std::vector<float> weights;
  void OnAnimationEvent(Animator&, const AnimationEvent& e) override {
    names.emplace_back(e.parameter);
    weights.push_back(e.weight);
  }
};

// A state behaviour with authored fields read through the type registry.
struct CountingState : StateBehaviour {
  int countStates = 1;
  void OnStateExit(StateMachine& a) override {
    // Counts exits in a ring. With countStates at 3 the parameter goes 1, 2, 0, 1; with the
    // default of 1 it would stay at 0, so the test also shows that the authored field was read.
    a.SetInteger("AttackState", (a.GetInteger("AttackState") + 1) % countStates);
  }
};

class AnimatorComponent : public ::testing::Test {
 protected:
  EngineHarness h;
  void SetUp() override {
    RegisterAnimTypes();
    TypeRegistry::global()
        .Register<CountingState>("CountingState")
        .Field("countStates", &CountingState::countStates);
    // The fields go into the type registry and the type is registered as a state behaviour as
    // well; the controller written below names it by the same string.
    RegisterStateBehaviour<CountingState>("CountingState");
    auto json = nlohmann::ordered_json::parse(kCharacterAnimator);
    // The behaviour is added to a parsed copy, at index 1, which is the Swing state. The shared
    // text stays as it is for the tests that use it directly.
    json["states"][1]["behaviours"] =
        nlohmann::ordered_json::parse(R"([{"type": "CountingState", "fields": {"countStates": 3}}])");
    h.WriteContent("Animators/Hero.json", json.dump());
    h.WriteContent("Test/Hero.json", R"({"kind": "template", "root": {"name": "Hero",
      "transform": {"euler": {"x": 0, "y": 90, "z": 0}},
      "components": [{"type": "Animator", "fields": {"controller": "Animators/Hero", "applyRootMotion": true}}]}})");
    h.SetFrameDelta(0.1);
  }
  SceneObject& Hero() {
    SceneObject* hero = Objects::Instantiate("Test/Hero");
    EXPECT_NE(hero, nullptr);
    return *hero;
  }
};

TEST_F(AnimatorComponent, RootMotionGoesToTheReceiverInWorldAxesAndNeverMovesTheObject) {
  SceneObject& hero = Hero();
  auto& move = hero.AddComponent<MoveRecorder>();
  auto* animator = hero.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->machine(), nullptr);
  animator->SetFloat("y", 1);  // forward in the model's frame; the model faces +x
  h.Step();
  // The Move clip has speed 2 and the blend input is 1 along the model's z, which the template's
  // turn of 90 degrees about y makes world x. Over a frame of 0.1 s that is a displacement of 0.2.
  EXPECT_NEAR(move.speed.x, 2, 1e-4f);
  EXPECT_NEAR(move.speed.z, 0, 1e-4f);
  // The template turns applyRootMotion on, yet the object stays put: the displacement is handed to
  // the receiver, which decides what to do with it.
  EXPECT_EQ(hero.transform().position(), Vector3::zero());
  EXPECT_NEAR(animator->deltaPosition().x, 0.2f, 1e-4f);
}

TEST_F(AnimatorComponent, AtTimeScaleZeroRootMotionIsZeroAndNoEventsOrTransitionsHappen) {
  SceneObject& hero = Hero();
  auto& move = hero.AddComponent<MoveRecorder>();
  auto& events = hero.AddComponent<EventRecorder>();
  auto* animator = hero.GetComponent<Animator>();
  animator->SetFloat("x", 1);
  h.Step();
  const Vector3 speed = move.speed;
  const auto eventsBefore = events.names;
  Time::SetTimeScale(0);
  // The trigger is set while time stands still. It must survive the three paused frames unused and
  // then fire on the first running one.
  animator->SetTrigger("Melee");
  h.Step(3);
  Time::SetTimeScale(1);
  // One call comes from the running frame and three from the paused ones, so receivers are still
  // called while paused, with no displacement.
  EXPECT_EQ(move.calls, 4);
  EXPECT_EQ(move.speed, speed);  // kept, as the receiver's rule says
  EXPECT_EQ(animator->deltaPosition(), Vector3::zero());
  EXPECT_EQ(events.names, eventsBefore);
  EXPECT_TRUE(animator->machine()->IsInState("Locomotion"));
  h.Step();
  EXPECT_TRUE(animator->machine()->IsInState("Swing"));
}

TEST_F(AnimatorComponent, EventsReachEveryReceiverOnTheObjectInTimeOrder) {
  SceneObject& hero = Hero();
  auto& first = hero.AddComponent<EventRecorder>();
  auto& second = hero.AddComponent<EventRecorder>();
  auto* animator = hero.GetComponent<Animator>();
  animator->SetTrigger("Melee");
  // One frame of 0.4 s crosses both Swing events, at 0.1 s and 0.3 s, so their order within a
  // single step is tested too.
  h.SetFrameDelta(0.4);
  h.Step();
  EXPECT_EQ(first.names, (std::vector<std::string>{"MeleeBegin", "MeleeEnd"}));
  EXPECT_EQ(second.names, first.names);
  EXPECT_EQ(first.weights, (std::vector<float>{1, 1}));
  second.SetEnabled(false);
  animator->SetTrigger("Melee");
  h.Step(3);
  EXPECT_EQ(second.names.size(), 2u);  // disabled receivers hear nothing
  // The first recorder must keep growing, or the second one's unchanged count would prove nothing.
  EXPECT_GT(first.names.size(), 2u);
}

TEST_F(AnimatorComponent, AuthoredStateBehaviourReadsItsFieldsAndRuns) {
  SceneObject& hero = Hero();
  auto* animator = hero.GetComponent<Animator>();
  for (int swing = 1; swing <= 4; ++swing) {
    animator->SetTrigger("Melee");
    // Eight frames make 0.8 s, enough for the 0.5 s swing to finish and leave through its exit
    // time, so the exit behaviour has run once before the next trigger.
    h.Step(8);
    EXPECT_EQ(animator->GetInteger("AttackState"), swing % 3) << swing;
  }
}

TEST_F(AnimatorComponent, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  SceneObject& hero = Hero();
  auto* animator = hero.GetComponent<Animator>();
  animator->unscaledTime = true;
  Time::SetTimeScale(0);
  animator->SetTrigger("Death");
  h.Step();
  // The time scale is static state, so it is put back before the check.
  Time::SetTimeScale(1);
  EXPECT_TRUE(animator->machine()->IsInState("Dead"));
}

TEST_F(AnimatorComponent, ReEnablingStartsOverFromTheDefaultState) {
  SceneObject& hero = Hero();
  auto* animator = hero.GetComponent<Animator>();
  animator->SetTrigger("Death");
  h.Step();
  ASSERT_TRUE(animator->machine()->IsInState("Dead"));
  hero.SetActive(false);
  h.Step();
  hero.SetActive(true);
  // No step runs between enabling and this check, so the reset has to happen on activation itself.
  EXPECT_TRUE(animator->machine()->IsInState("Locomotion"));
}

TEST_F(AnimatorComponent, MissingOrBrokenDescriptionIsLoggedAndTheAnimatorIgnoresCalls) {
  // The first description is valid JSON but has an empty state list; the second template names a
  // description that is never written. Both objects must still be created.
  h.WriteContent("Animators/Broken.json", R"({"kind": "animator", "states": []})");
  h.WriteContent("Test/Broken.json", R"({"kind": "template", "root": {"name": "B",
      "components": [{"type": "Animator", "fields": {"controller": "Animators/Broken"}}]}})");
  h.WriteContent("Test/Missing.json", R"({"kind": "template", "root": {"name": "M",
      "components": [{"type": "Animator", "fields": {"controller": "Animators/Nowhere"}}]}})");
  SceneObject* broken = Objects::Instantiate("Test/Broken");
  SceneObject* missing = Objects::Instantiate("Test/Missing");
  ASSERT_TRUE(broken && missing);
  EXPECT_TRUE(h.Logged(LogType::Error, "Animators/Broken"));
  EXPECT_TRUE(h.Logged(LogType::Error, "Animators/Nowhere"));
  broken->GetComponent<Animator>()->SetTrigger("Death");
  // Without a usable description, reading a parameter gives 0 and setting a trigger does nothing.
  EXPECT_EQ(missing->GetComponent<Animator>()->GetFloat("x"), 0);
  // Updates both animators once while neither has a usable description.
  h.Step();
}

}  // namespace
}  // namespace quarnel::testing
