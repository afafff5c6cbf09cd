/*
 * Drives an ANMAttackState by hand against a one-parameter animator, with no scene or play loop,
 * and reads the result back from the AttackState integer. A second test builds the same behaviour
 * through the global type registry and checks the fields it was given. The state keeps its elapsed
 * time and first-stay status between calls, so the order of updates and exits matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/core/ANMAttackState.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/anim/StateMachine.h"

namespace {

std::shared_ptr<const quarnel::AnimatorDescription> Description() {
  return quarnel::AnimatorDescription::FromJson(nlohmann::ordered_json::parse(R"({"kind": "animator",
      "parameters": [{"name": "AttackState", "type": 1}],
      "clips": [{"name": "Attack", "length": 1}], "states": [{"name": "Attack", "clip": "Attack"}],
      "defaultState": "Attack"})"),
                                                "test");
}

// As authored: the first stay advances at every update, leaving advances and restarts the time, later
// stays advance once needTime ran out (and at every update after that).
TEST(AttackStateTest, CyclesAttackStateOnExitAndAfterNeedTime) {
  quarnel::StateMachine animator(Description());
  ANMAttackState state;
  state.countStates = 3;
  state.needTime = 0.5f;
  state.OnStateUpdate(animator, 0.1f);
  EXPECT_EQ(animator.GetInteger("AttackState"), 1);
  state.OnStateUpdate(animator, 0.1f);
  EXPECT_EQ(animator.GetInteger("AttackState"), 2);
  state.OnStateExit(animator);
  EXPECT_EQ(animator.GetInteger("AttackState"), 0);  // wraps at countStates
  // The exit restarted the time, so four updates reach only 0.4 of the 0.5 needed. The next adds
  // 0.11 rather than 0.1, so the sum passes 0.5 clearly instead of resting on float rounding.
  for (int i = 0; i < 4; ++i) state.OnStateUpdate(animator, 0.1f);
  EXPECT_EQ(animator.GetInteger("AttackState"), 0);
  state.OnStateUpdate(animator, 0.11f);
  EXPECT_EQ(animator.GetInteger("AttackState"), 1);
}

TEST(AttackStateTest, IsMadeByNameFromItsAuthoredFields) {
  ANMAttackState::Register();
  // Registration comes first, because Make finds the type by its name.
  auto made =
      quarnel::StateBehaviourTypes::global().Make("ANMAttackState", {{"countStates", 4}, {"needTime", 1.5}});
  auto* state = dynamic_cast<ANMAttackState*>(made.get());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->countStates, 4);
  EXPECT_FLOAT_EQ(state->needTime, 1.5f);
}

}  // namespace
