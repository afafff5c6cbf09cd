#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterAnimator.h"
#include "platform/core/Log.h"

namespace quarnel::testing {
namespace {

class CharacterAnimator : public ::testing::Test {
 protected:
  StateMachine animator{CharacterDescription()};
  RecordingOutput out;

  void Step(float dt) { animator.Advance(dt, out); }
  void Steps(int count, float dt) {
    for (int i = 0; i < count; ++i) Step(dt);
  }
};

TEST_F(CharacterAnimator, TriggerStaysSetUntilATransitionConsumesIt) {
  animator.SetTrigger("Revive");  // no transition from locomotion tests it
  Steps(10, 0.1f);
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  animator.SetTrigger("Death");
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Dead"));
  Step(0.1f);  // the revive set long ago is still there and is consumed now
  EXPECT_TRUE(animator.IsInState("Revive"));
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Revive"));  // consumed: not taken again, and no way back to dead
}

TEST_F(CharacterAnimator, ReviveLeadsFromDeathBackToLocomotion) {
  animator.SetTrigger("Death");
  Steps(20, 0.1f);
  EXPECT_TRUE(animator.IsInState("Dead"));
  animator.SetTrigger("Revive");
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Revive"));
  Steps(5, 0.1f);  // the get-up clip ends; a 0.2 s cross-fade into locomotion starts
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  EXPECT_TRUE(animator.inTransition());
  Steps(2, 0.1f);
  EXPECT_FALSE(animator.inTransition());
}

TEST_F(CharacterAnimator, MeleeDuringASwingIsKeptAndStartsTheNextSwing) {
  animator.SetTrigger("Melee");
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Swing"));
  animator.SetTrigger("Melee");  // from any state, but never into the playing state: it waits
  Steps(5, 0.1f);
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Swing"));
  Steps(6, 0.1f);
  EXPECT_TRUE(animator.IsInState("Locomotion"));  // nothing left to consume
}

TEST_F(CharacterAnimator, ShootingLoopsWhileTheBoolHolds) {
  animator.SetBool("Shoot", true);
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Shooting"));
  Steps(10, 0.1f);  // one "Shoot" per 0.4 s loop, at 0.2 into each
  EXPECT_TRUE(animator.IsInState("Shooting"));
  EXPECT_EQ(out.events.size(), 3u);
  animator.SetBool("Shoot", false);
  Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Locomotion"));
}

TEST_F(CharacterAnimator, EventsOfOneStepArriveInTimeOrderAndTheLastWins) {
  animator.SetTrigger("Melee");
  Step(0.4f);  // MeleeBegin at 0.1 and MeleeEnd at 0.3 in one step
  EXPECT_EQ(out.names(), (std::vector<std::string>{"MeleeBegin", "MeleeEnd"}));
  EXPECT_EQ(out.last, "MeleeEnd");
  EXPECT_EQ(out.events[0].weight, 1);
}

TEST_F(CharacterAnimator, SwingSpeedParameterScalesTheClip) {
  animator.SetFloat("SpeedAttack", 2);
  animator.SetTrigger("Melee");
  Step(0.06f);  // 0.12 s of clip: MeleeBegin passed
  EXPECT_EQ(out.names(), (std::vector<std::string>{"MeleeBegin"}));
  Step(0.1f);
  EXPECT_EQ(out.names(), (std::vector<std::string>{"MeleeBegin", "MeleeEnd"}));
  Steps(2, 0.1f);  // the 0.5 s clip took 0.25 s
  EXPECT_TRUE(animator.IsInState("Locomotion"));
}

TEST_F(CharacterAnimator, LocomotionRootMotionComesFromTheBlendParameters) {
  animator.SetFloat("x", 0.5f);
  animator.SetFloat("y", -1);
  Step(0.1f);
  EXPECT_NEAR(out.delta.x, 0.1f, 1e-6f);  // (x, 0, y) x clip speed 2 x 0.1 s
  EXPECT_NEAR(out.delta.z, -0.2f, 1e-6f);
  EXPECT_EQ(out.delta.y, 0);
  EXPECT_EQ(out.rotation, Quaternion::identity());
  EXPECT_FLOAT_EQ(out.deltaTime, 0.1f);
}

TEST_F(CharacterAnimator, LocomotionStepsOnlyWhileMoving) {
  Steps(12, 0.1f);  // more than a loop of the clip, standing
  EXPECT_TRUE(out.events.empty());
  animator.SetFloat("y", 1);
  Steps(12, 0.1f);
  ASSERT_EQ(out.events.size(), 2u);  // 1.2 s of the one-second loop: its step at 0.05 twice
  EXPECT_EQ(out.events[0].function, "Footstep");
}

TEST_F(CharacterAnimator, ZeroDeltaGivesZeroRootMotionAndNothingElse) {
  animator.SetFloat("x", 1);
  animator.SetTrigger("Melee");
  Step(0);
  EXPECT_EQ(out.rootMotionCalls, 1);
  EXPECT_EQ(out.delta, Vector3::zero());
  EXPECT_EQ(out.rotation, Quaternion::identity());
  EXPECT_EQ(out.deltaTime, 0);
  EXPECT_TRUE(animator.IsInState("Locomotion"));  // no transition either
  EXPECT_TRUE(out.events.empty());
}

TEST_F(CharacterAnimator, NonLoopingRootMotionStopsAtTheClipEnd) {
  animator.SetTrigger("Death");
  Step(0.5f);
  EXPECT_NEAR(out.delta.z, -0.5f, 1e-6f);
  Step(0.8f);
  EXPECT_NEAR(out.delta.z, -0.5f, 1e-6f);  // only 0.5 s of the clip left
  Step(0.5f);
  EXPECT_EQ(out.delta, Vector3::zero());
}

TEST_F(CharacterAnimator, CrossFadeWeighsBothClipsAndTheirEvents) {
  // Get-up (0.5 s) into locomotion with a 0.2 s fade: in the fade's first 0.1 s each clip weighs 0.5.
  animator.SetTrigger("Death");
  Step(0.1f);
  animator.SetTrigger("Revive");
  animator.SetFloat("y", 1);
  Steps(6, 0.1f);  // enter get-up, play it to its end, then the fade starts
  ASSERT_TRUE(animator.inTransition());
  EXPECT_NEAR(out.delta.z, 0.5f * 2 * 0.1f, 1e-6f);  // locomotion's share; the ended get-up clip adds nothing
  ASSERT_EQ(out.events.size(), 1u);
  EXPECT_EQ(out.events[0].function, "Footstep");
  EXPECT_FLOAT_EQ(out.events[0].weight, 0.5f);
  Step(0.1f);
  EXPECT_FALSE(animator.inTransition());
  EXPECT_NEAR(out.delta.z, 2 * 0.1f, 1e-6f);
}

TEST_F(CharacterAnimator, UnknownParametersAndWrongTypesAreWarnedNotFatal) {
  std::vector<std::string> warnings;
  Log::SetStderrSink(false);
  const auto id = Log::Subscribe([&](std::string_view m, std::string_view, LogType type) {
    if (type == LogType::Warning) warnings.emplace_back(m);
  });
  animator.SetFloat("Nope", 1);
  animator.SetBool("x", true);
  EXPECT_FALSE(animator.GetBool("Shoot"));
  EXPECT_EQ(animator.GetFloat("Nope"), 0);
  Log::Unsubscribe(id);
  Log::SetStderrSink(true);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[1].find("\"x\" is a float, not a bool"), std::string::npos);
  EXPECT_EQ(animator.GetFloat("x"), 0);
}

TEST_F(CharacterAnimator, IntegerParametersTruncateAndRebindRestoresDefaults) {
  animator.SetInteger("AttackState", 2);
  EXPECT_EQ(animator.GetInteger("AttackState"), 2);
  animator.SetFloat("SpeedAttack", 3);
  animator.SetTrigger("Death");
  Step(0.1f);
  animator.Rebind();
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  EXPECT_EQ(animator.GetInteger("AttackState"), 0);
  EXPECT_EQ(animator.GetFloat("SpeedAttack"), 1);
}

// A behaviour like the attack-state counter: counts down while its state plays, advances an int on exit.
struct CountingState : StateBehaviour {
  std::vector<std::string>* log;
  int count;
  explicit CountingState(std::vector<std::string>* l, int c) : log(l), count(c) {}
  void OnStateEnter(StateMachine& a) override { log->push_back("enter " + a.stateName()); }
  void OnStateUpdate(StateMachine&, float dt) override {
    log->push_back("update " + std::to_string(dt).substr(0, 3));
  }
  void OnStateExit(StateMachine& a) override {
    log->push_back("exit");
    a.SetInteger("AttackState", (a.GetInteger("AttackState") + 1) % count);
  }
};

TEST(StateBehaviours, AuthoredBehavioursGetEnterUpdateAndExitAfterTheStepsOutput) {
  std::vector<std::string> log;
  StateBehaviourTypes types;
  types.Register("Counting", [&](const nlohmann::ordered_json& fields) {
    return std::make_unique<CountingState>(&log, fields.value("countStates", 1));
  });
  auto json = nlohmann::ordered_json::parse(kCharacterAnimator);
  json["states"][1]["behaviours"] =
      nlohmann::ordered_json::parse(R"([{"type": "Counting", "fields": {"countStates": 2}}])");
  StateMachine animator(AnimatorDescription::FromJson(json, "Test/Character"), types);

  struct Output : RecordingOutput {
    std::vector<std::string>* log;
    void OnAnimationEvent(const AnimationEvent& e) override {
      log->push_back("event " + std::string(e.parameter));
    }
  } out;
  out.log = &log;

  animator.SetTrigger("Melee");
  animator.Advance(0.2f, out);
  EXPECT_EQ(log, (std::vector<std::string>{"event MeleeBegin", "enter Swing", "update 0.2"}));
  log.clear();
  animator.SetFloat("y", 1);  // walking on, so locomotion steps
  for (int i = 0; i < 2; ++i) animator.Advance(0.2f, out);
  animator.Advance(0.2f, out);  // exit time reached: back to locomotion
  // Back in locomotion, its first footstep comes before the swing's exit runs.
  EXPECT_EQ(log,
            (std::vector<std::string>{"event MeleeEnd", "update 0.2", "update 0.2", "event step", "exit"}));
  EXPECT_EQ(animator.GetInteger("AttackState"), 1);
}

TEST(StateBehaviours, UnknownBehaviourTypeIsLoggedAndSkipped) {
  auto json = nlohmann::ordered_json::parse(kCharacterAnimator);
  json["states"][0]["behaviours"] = nlohmann::ordered_json::parse(R"([{"type": "Missing"}])");
  bool logged = false;
  Log::SetStderrSink(false);
  const auto id = Log::Subscribe([&](std::string_view m, std::string_view, LogType type) {
    logged = logged || (type == LogType::Error && m.find("\"Missing\"") != std::string_view::npos);
  });
  StateMachine animator(AnimatorDescription::FromJson(json, "Test/Character"), StateBehaviourTypes());
  Log::Unsubscribe(id);
  Log::SetStderrSink(true);
  EXPECT_TRUE(logged);
  EXPECT_TRUE(animator.IsInState("Locomotion"));
}

}  // namespace
}  // namespace quarnel::testing
