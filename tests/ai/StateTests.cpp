#include "ai/core/AiStateSystems.h"
#include "ai/core/AiStates.h"
#include "data/generated/Game/Game.h"
#include "platform/anim/Animator.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

using StateTest = AiFixture;

// A scouting enemy turns Aggresive only with its timer run out and a clear line to the player.
TEST_F(StateTest, ScoutTurnsAggresiveOnClearSightOnceTheTimerRanOut) {
  const struct {
    const char* name;
    float timer;
    const char* wallLayer;  // a wall across the line of sight, or none
    bool aggresive;
  } cases[] = {
      {"timer left, clear", 0.5f, nullptr, false},
      {"timer out, clear", 0, nullptr, true},
      {"timer out, player-layer object", -1, "Player", true},
      {"timer out, ignore-raycast object", -1, "Ignore Raycast", true},
      {"timer out, wall", -1, "Default", false},  // last: the walls stay for the later cases
  };
  for (const auto& c : cases) {
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 10});
    GameEntity* e = Enemy("AiCommonType", {0, 0, 0}, 3, false);
    Pass(*tree);  // the common feature joins
    e->isAIActivated(true);
    Pass(*tree);  // first Scout
    ASSERT_TRUE(e->isAiScoutingState()) << c.name;
    if (c.wallLayer) Wall({0, 1, 5}, {4, 2, 0.5f}, c.wallLayer);
    // The scout system reads the timer before this pass's decrement.
    AiStates::ReplaceState(e, EnemyState::Scout, c.timer);
    Pass(*tree);
    EXPECT_EQ(e->isAiAggresiveState(), c.aggresive) << c.name;
  }
}

TEST_F(StateTest, SleepingDeadAndDisabledEnemiesDoNothing) {
  auto tree = AiTree();
  Player({0, 0, 3});
  GameEntity* asleep = Enemy("AiCommonType", {0, 0, 0}, 5, false);
  GameEntity* dead = Enemy("AiMeleeType", {2, 0, 0}, 5);
  GameEntity* disabled = Enemy("AiMeleeType", {-2, 0, 0}, 5);
  Settle(*tree);
  AiStates::ReplaceState(dead, EnemyState::Scout, 0);
  dead->AddDead(0);
  AiStates::ReplaceState(disabled, EnemyState::Scout, 0);
  disabled->isDisable(true);
  Run(*tree, 1);
  EXPECT_FALSE(asleep->isAiScoutingState() || asleep->isAiAggresiveState() || asleep->hasAIInspect());
  EXPECT_FALSE(dead->isAiAggresiveState());
  EXPECT_FALSE(disabled->isAiAggresiveState());
  EXPECT_FALSE(dead->isMeleeCheck() || disabled->isMeleeCheck());
}

// Activation clears Disable and sets "Activated" one pass later; a disabled enemy loses its order and run.
TEST_F(StateTest, ActivationAndDisabling) {
  auto tree = AiTree();
  Player({0, 0, 20});
  GameEntity* e = Enemy("AiCommonType", {0, 0, 0}, 5, false);
  e->isDisable(true);
  Pass(*tree);
  e->isAIActivated(true);
  Pass(*tree);
  EXPECT_FALSE(e->isDisable());
  Pass(*tree);
  EXPECT_TRUE(AnimatorOf(e).GetBool("Activated"));
  ASSERT_TRUE(e->hasAIInspect());
  DisabledEnemyClearSystem clear(contexts());
  e->ReplaceAIShootAttack(2, 0);
  e->isDisable(true);
  static_cast<quarnel::ecs::IExecuteSystem&>(clear).Execute();
  EXPECT_FALSE(e->hasAIInspect());
  EXPECT_FALSE(e->hasAIShootAttack());
}

}  // namespace
