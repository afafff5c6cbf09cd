/*
 * Holds the boss prefabs and animators in the content to what the fight systems need from them.
 * The catalogue and the boss configuration supply the model paths, Bind turns a path into an
 * entity, and the tests then look at its components or step its animator directly. Because no AI
 * tree runs here, the tests set the animator parameters themselves and take the caught events off
 * the entity. A missing component, parameter or clip event therefore shows up here by model name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/bosses/SCRBossConfig.h"
#include "ai/config/SCREnemiesConfig.h"
#include "ai/core/EnemiesType.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachine.h"
#include "runtime/core/IView.h"
#include "tests/ai/ShippedContentFixture.h"

namespace {

using ShippedBosses = ShippedContent;

// What each boss kind's systems set on its animator.
std::vector<std::string> ParametersOf(const std::string& type) {
  // These four are expected on every boss; the kind adds its own. A fat boss is thus checked for
  // nine parameters, and an unknown kind for just the common ones.
  std::vector<std::string> common = {"Activated", "Death", "Shoot", "AttackState"};
  if (type == EnemiesType::AICLOCKBOSS) common.insert(common.end(), {"Use Skill"});
  if (type == EnemiesType::AIFATBOSS)
    common.insert(common.end(), {"Push", "PushHit", "Jump", "Skill", "Melee"});
  if (type == EnemiesType::AIILLUSIONIST) common.insert(common.end(), {"UseSkill", "CircleFire"});
  return common;
}

// The boss models of the catalogue and the illusionist's copy, each with the boss kind it serves.
std::vector<std::pair<std::string, std::string>> BossModels() {
  std::vector<std::pair<std::string, std::string>> models;
  for (const auto& boss : SCREnemiesConfig::Instance().bosses) models.emplace_back(boss.assetPath, boss.type);
  // The copy is not a catalogue entry, so it is added by hand and held to the same parameters as
  // the illusionist.
  models.emplace_back(SCRBossConfig::Instance().character, EnemiesType::AIILLUSIONIST);
  return models;
}

TEST_F(ShippedBosses, EveryKindHasABossAndEveryModelCarriesWhatItsFightReads) {
  std::vector<std::string> kinds;
  for (const auto& boss : SCREnemiesConfig::Instance().bosses) kinds.push_back(boss.type);
  // Compares the order as well as the set, so a reordered, repeated or missing catalogue entry
  // fails.
  EXPECT_EQ(kinds, (std::vector<std::string>{"AiClockBoss", "AiFatBoss", "AiIllusionist"}));
  for (const auto& [path, type] : BossModels()) {
    SCOPED_TRACE(path);
    GameEntity* boss = Bind(path);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->view()->view->Layer(), 9);  // "Enemy"
    EXPECT_TRUE(boss->hasNavMeshAgent() && boss->navMeshAgent()->agent);
    EXPECT_TRUE(boss->hasNavMeshObstacle() && boss->navMeshObstacle()->navObs);
    EXPECT_TRUE(boss->hasCharacter() && boss->character()->controller && boss->character()->point);
    ASSERT_TRUE(boss->hasRegisteCustomWeapon());
    EXPECT_NE(boss->registeCustomWeapon()->shootPoint, nullptr);  // the ring, bullets and sight start here
    // An equality, not an implication: the fat boss must have the melee point and the other kinds
    // must not.
    EXPECT_EQ(boss->hasMeleeAttackPoint(), type == EnemiesType::AIFATBOSS);
    ASSERT_TRUE(boss->hasAnimation() && boss->animation()->animator);
    const quarnel::StateMachine* animator = boss->animation()->animator->machine();
    ASSERT_NE(animator, nullptr);
    for (const std::string& parameter : ParametersOf(type))
      EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
  }
}

// Each wait of a fight, played on the shipped animator from an awake boss: the request the systems make
// reaches the clip that raises the events they wait for, in order, and the boss walks again afterwards.
TEST_F(ShippedBosses, EachActionAnimationRaisesTheEventsItsFightWaitsFor) {
  // Each row names the parameter to set, how to set it, and the events expected in that order. A
  // held row sets a bool that stays on until the test clears it; the others fire a trigger once.
  const struct {
    const char* model;
    const char* trigger;  // or a bool held on
    bool held;
    std::vector<std::string> events;
  } cases[] = {
      {"Enemies/Bosses/ClockBoss", "Use Skill", false, {"UseSkill"}},
      {"Enemies/Bosses/ClockBoss", "Shoot", true, {"Shoot"}},
      {"Enemies/Bosses/FatBoss", "Jump", false, {"JumpBegin", "JumpHit"}},
      {"Enemies/Bosses/FatBoss", "Skill", false, {"Skill"}},
      {"Enemies/Bosses/FatBoss", "PushHit", false, {"MeleeBegin", "MeleeEnd"}},
      {"Enemies/Bosses/Illusionist", "UseSkill", false, {"UseSkill"}},
      {"Enemies/Bosses/Illusionist", "Shoot", true, {"Shoot"}},
      {"Enemies/Bosses/IllusionistCopy", "Shoot", true, {"Shoot"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.trigger);
    GameEntity* boss = Bind(c.model);
    ASSERT_TRUE(boss && boss->hasAnimation());
    quarnel::Animator& animator = *boss->animation()->animator;
    animator.SetBool("Activated", true);
    // One second of animator time (50 steps of 0.02) to get from waking to Move. The request is
    // made from there, so every row starts in the same state.
    for (int i = 0; i < 50; ++i) animator.Step(0.02f);
    ASSERT_TRUE(animator.machine()->IsInState("Move"));
    if (c.held)
      animator.SetBool(c.trigger, true);
    else
      animator.SetTrigger(c.trigger);
    std::vector<std::string> caught;
    // Stops as soon as enough events are caught, or after 200 steps, which is 4 seconds. A clip
    // that never raises its event then fails the comparison below with a short list instead of
    // hanging the test.
    for (int i = 0; i < 200 && caught.size() < c.events.size(); ++i) {
      animator.Step(0.02f);
      if (boss->hasAnimCatcher()) {
        caught.push_back(boss->animCatcher()->catchedEvent);
        // Taken off after reading, otherwise the same event would be counted again at the next
        // step. For Jump, one JumpBegin left in place would fill both expected places.
        boss->RemoveAnimCatcher();
      }
    }
    EXPECT_EQ(caught, c.events);
    // A bool does not reset itself as a trigger does, so it is cleared before checking the return
    // to Move. The 150 steps below allow 3 seconds for that.
    if (c.held) animator.SetBool(c.trigger, false);
    for (int i = 0; i < 150; ++i) animator.Step(0.02f);
    EXPECT_TRUE(animator.machine()->IsInState("Move")) << animator.machine()->stateName();
  }
}

// A tell must carry its own life time, strictly between 0.5 and 2 seconds, so that it goes away
// without the boss having to remove it.
TEST_F(ShippedBosses, EveryTellBindsAndFadesByItself) {
  for (const char* path :
       {"Effects/BossTells/ClockRing", "Effects/BossTells/FatPush", "Effects/BossTells/FatJump",
        "Effects/BossTells/FatSkill", "Effects/BossTells/IllusionistShockWave",
        "Effects/BossTells/IllusionistCircle", "Effects/BossTells/IllusionistSummon"}) {
    GameEntity* tell = Bind(path);
    ASSERT_NE(tell, nullptr) << path;
    ASSERT_TRUE(tell->hasLifeTime()) << path;
    EXPECT_GT(tell->lifeTime()->time, 0.5f) << path;  // long enough to be seen before the skill
    EXPECT_LT(tell->lifeTime()->time, 2) << path;
  }
}

}  // namespace
