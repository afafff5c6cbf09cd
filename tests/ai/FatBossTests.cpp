/*
 * Drives the fat boss through its push, jump and skill without real animation clips. A test puts
 * an action component on the boss, steps the system tree and plays the clip's part by writing
 * event names into AnimCatcher, then reads the entity, the animator and the spawned assets. Two
 * clocks are involved: stepping the tree advances the systems, while the helpers step the animator
 * directly. Tests that set no action activate the boss and let it choose by random draw.
 */
#include <cmath>
#include <set>

#include "ai/bosses/FatBossSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/BakeSettings.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/TweenManager.h"
#include "runtime/core/IView.h"
#include "tests/ai/BossFixture.h"

using quarnel::Vector3;

namespace {

constexpr const char* kAnimator = "Enemies/Bosses/Animators/FatBoss";
constexpr float kDamage = 28;

class FatBossTest : public BossFixture {
 protected:
  // Returns a boss ready to be given an action. The weapon comes before the first tree step, and
  // the animator gets 30 * 0.02 = 0.6 s to leave its sleeping state. AI activation is left to the
  // caller, so a test can set an action by hand without a random choice competing from the start.
  GameEntity* Fat(quarnel::ecs::Systems& tree, Vector3 at = {0, 0, 0}) {
    GameEntity* boss = Boss("AiFatBoss", at, kAnimator);
    WeaponOf(boss)->AddMeleeWeapon(kDamage, 0.8f, 0, 1);
    AnimatorOf(boss).SetBool("Activated", true);
    for (int i = 0; i < 30; ++i) AnimatorOf(boss).Step(0.02f);  // awake and walking
    Step(tree);
    return boss;
  }
  static bool Acting(GameEntity* boss) {
    return boss->hasFatBossJump() || boss->hasFatBossPush() || boss->isFatBossSkill();
  }
  // Gives the animator 0.2 s to finish a transition before asking for its state. The systems don't
  // run meanwhile, so no action timer moves.
  bool Plays(GameEntity* boss, const char* state) {
    for (int i = 0; i < 20; ++i) AnimatorOf(boss).Step(0.01f);
    return AnimatorOf(boss).machine()->IsInState(state);
  }
  // Finds spawned objects by the path they were asked to load, in the group's order.
  std::vector<GameEntity*> WithAsset(const char* asset) {
    std::vector<GameEntity*> found;
    for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::LoadAsset())).GetEntities())
      if (e->loadAsset()->asset == asset) found.push_back(e);
    return found;
  }
};

TEST_F(FatBossTest, OneSecondAfterActivationItPicksEachOfItsThreeActions) {
  auto tree = BossTree();
  Player({0, 0, 20});
  std::set<int> kinds;
  // Tries up to 20 fixed seeds and stops once all three kinds have been seen, so the result is
  // repeatable. Bosses are spaced one unit apart by seed.
  for (std::uint32_t seed = 1; seed <= 20 && kinds.size() < 3; ++seed) {
    quarnel::Random::global().Seed(seed);
    GameEntity* boss = Fat(*tree, {static_cast<float>(seed), 0, 0});
    boss->isAIActivated(true);
    // Brackets the one-second wait: nothing at 0.9 s, an action by 1.05 s.
    Steps(*tree, 0.9f);
    ASSERT_FALSE(Acting(boss));
    Steps(*tree, 0.15f);
    ASSERT_TRUE(Acting(boss)) << "seed " << seed;
    // Codes the action as 0 for push, 1 for jump and 2 for skill. The last is safe to infer
    // because Acting was just asserted.
    kinds.insert(boss->hasFatBossPush() ? 0 : boss->hasFatBossJump() ? 1 : 2);
    boss->AddDead(0);  // the dead boss is left alone from here on
  }
  EXPECT_EQ(kinds.size(), 3u);
}

// Near: released in the first watch frame. Far: released once the 2 s run out, and not while paused.
TEST_F(FatBossTest, APushLeansInThenStrikesWhenNearOrAfterTwoSeconds) {
  struct Case {
    float playerZ;
    float releasedBy;
  };
  auto tree = BossTree();
  GameEntity* player = Player({0, 0, 0});
  for (const Case c : {Case{3, 0.05f}, Case{15, 2.05f}}) {
    SCOPED_TRACE(c.playerZ);
    // The position is held by both the view and the component. Both are set so that systems
    // reading either one see the same place.
    player->view()->view->Position({0, 0, c.playerZ});
    player->ReplacePosition({0, 0, c.playerZ});
    GameEntity* boss = Fat(*tree);
    boss->isAIActivated(true);
    boss->AddFatBossPush(2, false);
    Step(*tree);
    // At close range the release can happen within this very step, which clears the animator flag
    // again, so either sign proves that the push began.
    EXPECT_TRUE(AnimatorOf(boss).GetBool("Push") || boss->fatBossPush()->push);
    EXPECT_TRUE(boss->isMeleeAnimAttack());
    EXPECT_GT(boss->watchDirection()->dir.y, 0);  // facing the player
    // Sixty frames of zero length stand for a pause. The far push must not lose time during them,
    // while the near one depends on distance and is released anyway.
    for (int i = 0; i < 60; ++i) Step(*tree, 0);
    EXPECT_EQ(boss->fatBossPush()->push, c.playerZ < 3.4f);
    Steps(*tree, c.releasedBy);
    ASSERT_TRUE(boss->hasFatBossPush());
    EXPECT_TRUE(boss->fatBossPush()->push);
    EXPECT_FALSE(AnimatorOf(boss).GetBool("Push"));
    EXPECT_TRUE(Plays(boss, "PushHit"));
    Steps(*tree, 0.5f);
    EXPECT_FALSE(boss->hasFatBossPush());
    boss->isDestroyEntity(true);
    // Tweens live in a global manager and could outlast the boss, so they are ended before the
    // next round.
    quarnel::TweenManager::global().KillAll();
  }
}

// The landing point is the mesh point ahead of the player; with no mesh at all the boss jumps in place
// instead of to the world origin.
TEST_F(FatBossTest, AJumpLandsOnThePlayerOrInPlaceNeverAtTheOrigin) {
  auto tree = BossTree();
  Player({4, 0, 9});
  // The round with a floor has to come first, because RemoveFloor is not undone inside the loop.
  for (const bool mesh : {true, false}) {
    SCOPED_TRACE(mesh);
    GameEntity* boss = Fat(*tree, {6, 0, 2});
    if (!mesh) RemoveFloor();
    boss->AddFatBossJump(false, Vector3::zero());
    Step(*tree);
    const Vector3 target = boss->fatBossJump()->target;
    const Vector3 want = mesh ? Vector3{4, 0, 9} : Vector3{6, 0, 2};
    EXPECT_NEAR(target.x, want.x, 0.05f);
    EXPECT_NEAR(target.z, want.z, 0.05f);
    EXPECT_TRUE(Plays(boss, "Jump"));
    if (mesh) {
      // The y of this 2D direction holds world z. From (6, 2) to (4, 9) the offset is (-2, 7) with
      // length 7.28, so y is about 0.96.
      EXPECT_GT(boss->watchDirection()->dir.y, 0.9f);  // turned toward the landing point
    }
    boss->isDestroyEntity(true);
  }
}

// Running at the room's edge, the point ahead of the player lies beyond the wall, nearest to another room's
// floor; the boss lands on the player instead of in a room it could never leave.
TEST_F(FatBossTest, AJumpAheadOfThePlayerNeverLeavesTheFloorThePlayerStandsOn) {
  quarnel::navigation::BakeSource nextRoom;
  nextRoom.AddQuad(33, -10, 60, 10, 0);
  quarnel::navigation::Navigation::current().world().Bake(nextRoom);
  auto tree = BossTree();
  GameEntity* player = Player({0, 0, 0});
  auto& controller = player->view()->view->Go()->AddComponent<quarnel::physics::CharacterController>();
  // Links the controller to the character so that the jump can find the player's motion. The plain
  // player of the other tests stands still and is targeted where it is.
  player->AddCharacter(&controller, 5, nullptr, 0, 0, 0);
  struct Case {
    Vector3 at, run, want;
  };
  // The lead is 10 units. From x = 27 it reaches 37, on the second floor that begins at 33, so the
  // target falls back to the player; from 0 it reaches 10, still on the player's own floor.
  const Case cases[] = {
      {{27, 0, 0}, {1, 0, 0}, {27, 0, 0}},  // toward the other floor: on the player
      {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}},   // inside the room: ahead of the player
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    player->view()->view->Go()->transform().SetPosition(c.at);
    // A real Move is needed here: placing the transform alone would give the controller no running
    // velocity.
    controller.Move(c.run * (5 * quarnel::Time::deltaTime()));
    const Vector3 p = player->view()->view->Go()->transform().position();
    player->mutablePosition()->Value(p);  // as the view sync leaves it
    GameEntity* boss = Fat(*tree, {0, 0, 20});
    boss->AddFatBossJump(false, Vector3::zero());
    Step(*tree);
    const Vector3 target = boss->fatBossJump()->target;
    // Measured from p, not from the table's start, because the Move above has already shifted the
    // player a little.
    EXPECT_NEAR(target.x, p.x + (c.want.x - c.at.x), 0.3f);
    EXPECT_NEAR(target.z, c.want.z, 0.3f);
    boss->isDestroyEntity(true);
  }
}

TEST_F(FatBossTest, TheLeapMovesAtFourteenUnitsASecondAndTheLandingBlastsAround) {
  auto tree = BossTree();
  Player({0, 0, 10});
  GameEntity* boss = Fat(*tree);
  boss->AddFatBossJump(false, Vector3::zero());
  Step(*tree);
  const Vector3 target = boss->fatBossJump()->target;
  // Without the JumpBegin event the boss stays put, however much of the wind-up has passed.
  Steps(*tree, 0.3f);
  EXPECT_LT(boss->position()->Value().z, 0.01f);  // still winding up
  boss->ReplaceAnimCatcher("JumpBegin");
  Step(*tree, 0.1f);  // the leap starts in the pass that catches the event
  EXPECT_TRUE(boss->fatBossJump()->jumping);
  EXPECT_NEAR(boss->position()->Value().z, 1.4f, 0.15f);  // 14 u/s
  // The 10 units take about 0.71 s at this speed. Running 1.5 s more in coarse 0.1 s steps would
  // overshoot badly if the last step were not cut to the remaining distance.
  Steps(*tree, 1.5f, 0.1f);
  EXPECT_LT((boss->position()->Value() - target).magnitude(), 1e-3f);  // never past it

  boss->ReplaceAnimCatcher("JumpHit");
  Step(*tree);
  EXPECT_FALSE(boss->hasFatBossJump());
  const auto blasts = WithAsset("Test/ShockWave");
  ASSERT_EQ(blasts.size(), 1u);
  // The blast takes its damage from the boss's melee weapon, and its damage radius and collider
  // must agree.
  EXPECT_FLOAT_EQ(blasts[0]->damageArea()->damage, kDamage);
  EXPECT_FLOAT_EQ(blasts[0]->damageArea()->radiusDamage, 3);
  EXPECT_FLOAT_EQ(blasts[0]->collider()->radius, 3);
}

TEST_F(FatBossTest, TheSkillThrowsThreeExpiringProjectilesAtMinusThirtyZeroAndThirty) {
  auto tree = BossTree();
  Player({0, 0, 10});
  GameEntity* boss = Fat(*tree);
  boss->isFatBossSkill(true);
  Step(*tree);
  EXPECT_TRUE(Plays(boss, "Skill"));
  // Set after Plays and just before the event, because the fan is aimed along the boss's forward
  // and the expected vectors assume +z.
  boss->view()->view->Forward({0, 0, 1});
  boss->ReplaceAnimCatcher("Skill");
  Step(*tree);
  EXPECT_FALSE(boss->isFatBossSkill());
  // The event is cleared once used, so it can't set off a later action.
  EXPECT_EQ(boss->animCatcher()->catchedEvent, "");
  const auto fan = WithAsset("Projectiles/ProjectileSmoke");
  ASSERT_EQ(fan.size(), 3u);
  const float angles[] = {-30, 0, 30};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Speed is 15 along the turned forward: for +30 degrees that is about (7.5, 0, 13). Matching
    // by index also fixes the throwing order from left to right.
    const Vector3 want = quarnel::RotateY({0, 0, 15}, angles[i]);
    EXPECT_LT((fan[i]->transformStraight()->speed - want).magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(fan[i]->damageDeal()->damage, kDamage);
    EXPECT_FLOAT_EQ(fan[i]->collider()->radius, 0.5f);
    EXPECT_NEAR(fan[i]->loadAsset()->position.y, boss->position()->Value().y + 0.7f, 1e-4f);
    EXPECT_GT(fan[i]->lifeTime()->time, 0);  // they expire
  }
  EXPECT_GT(fan[2]->transformStraight()->speed.x, 0);  // +30 turns toward the boss's right
}

TEST_F(FatBossTest, AJumpOrSkillWhoseEventNeverComesEndsAndTheBossGoesOn) {
  auto tree = BossTree();
  Player({0, 0, 10});
  for (const bool jump : {true, false}) {
    SCOPED_TRACE(jump);
    GameEntity* boss = Fat(*tree);
    if (jump)
      boss->AddFatBossJump(false, Vector3::zero());
    else
      boss->isFatBossSkill(true);
    // No event is ever raised here. The action still runs at 3.9 s, has been given up by 4.1 s,
    // and after the usual one-second pause a new one is chosen.
    Steps(*tree, 3.9f);
    EXPECT_TRUE(Acting(boss));
    Steps(*tree, 0.2f);
    EXPECT_FALSE(Acting(boss));
    Steps(*tree, 1.05f);
    EXPECT_TRUE(Acting(boss));
    boss->isDestroyEntity(true);
    quarnel::TweenManager::global().KillAll();
  }
}

// A minute against a player who runs round it, with the animation events raised as the clips would:
// every kind of action comes back and none hangs.
TEST_F(FatBossTest, AMinuteOfFightingNeverStalls) {
  auto tree = BossTree();
  GameEntity* player = Player({0, 0, 8});
  GameEntity* boss = Fat(*tree);
  boss->isAIActivated(true);
  std::set<int> kinds;
  float idle = 0, busy = 0;
  const float dt = 1.0f / 30;
  for (float t = 0; t < 60; t += dt) {
    // The player circles at radius 8 and 0.4 rad/s, about 3.2 units a second.
    const Vector3 at{8 * std::sin(t * 0.4f), 0, 8 * std::cos(t * 0.4f)};
    player->view()->view->Position(at);
    player->ReplacePosition(at);
    // Seconds the current action has lasted, back to 0 whenever none runs. The events below are
    // timed from it.
    busy = Acting(boss) ? busy + dt : 0;
    // Since busy grows by dt, a window of half a step on each side picks a single frame per
    // action. The 0.8 s between begin and hit covers 11.2 units of leap.
    if (boss->hasFatBossJump() && std::abs(busy - 0.5f) < dt / 2) boss->ReplaceAnimCatcher("JumpBegin");
    if (boss->hasFatBossJump() && std::abs(busy - 1.3f) < dt / 2) boss->ReplaceAnimCatcher("JumpHit");
    if (boss->isFatBossSkill() && std::abs(busy - 0.6f) < dt / 2) boss->ReplaceAnimCatcher("Skill");
    Step(*tree, dt);
    if (Acting(boss)) kinds.insert(boss->hasFatBossPush() ? 0 : boss->hasFatBossJump() ? 1 : 2);
    idle = Acting(boss) ? 0 : idle + dt;
    // Both limits sit just above the boss's own times: a pause of 1 s between actions and 4 s
    // before an action without its event is dropped.
    ASSERT_LT(idle, 1.2f) << "no action chosen at " << t;
    ASSERT_LT(busy, 4.2f) << "an action hangs at " << t;
  }
  EXPECT_EQ(kinds.size(), 3u);
  // Choosing an action isn't enough: the blast and the projectiles show that jumps and skills also
  // ran to their effect.
  EXPECT_FALSE(WithAsset("Test/ShockWave").empty());
  EXPECT_FALSE(WithAsset("Projectiles/ProjectileSmoke").empty());
}

}  // namespace
