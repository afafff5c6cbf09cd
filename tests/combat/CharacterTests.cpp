/*
 * Runs the character systems in one tree over a single bound entity and checks the facing, body
 * rotation, position and blend floats they leave behind. A test writes its input into components,
 * or hands root motion to the animation component as an animator would, then steps the tree and
 * reads the result. Time moves only through the frame delta, which keeps its last value between
 * steps, so a test that needs another step length has to set it before stepping. The last test
 * uses a tree of its own for animation events.
 */
#include <cmath>
#include <functional>
#include <map>

#include "combat/character/CharacterSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/core/Time.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "runtime/composers/AnimationComposers.h"
#include "runtime/core/IView.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Quaternion;
using quarnel::Vector2;
using quarnel::Vector3;
using std::make_shared;

namespace {

class CharacterTest : public CombatFixture {
 protected:
  // The order is part of what the tests expect. The root rotation changes the facing first, and
  // WatchCharacterSystem normalises it later in the same pass, so a test reads a unit vector after
  // one step.
  CharacterTest() {
    pass.Add(make_shared<CharacterWatchSystem>(contexts()));
    pass.Add(make_shared<RotationAnimSystem>(contexts()));
    pass.Add(make_shared<MoveCharacterSystem>(contexts()));
    pass.Add(make_shared<WatchCharacterSystem>(contexts()));
    pass.Add(make_shared<AnimationCharacterSystem>(contexts()));
  }

  // A character as its model's parts bind it: controller, animator with the blend floats, root motion.
  GameEntity* Walker(Vector3 position, float speedRotation = 360) {
    // Bound has already registered a view, which is why the scene object can be reached through
    // the entity to receive its other components.
    GameEntity* e = Bound(position, Layer("Player"));
    quarnel::SceneObject& object = *e->view()->view->Go();
    auto& controller = object.AddComponent<quarnel::physics::CharacterController>();
    auto& animator = object.AddComponent<quarnel::Animator>();
    // The blend is read back through the floats "x" and "y", so the description must declare both.
    // The single looping state is there to give the animator a valid default.
    animator.SetDescription(quarnel::AnimatorDescription::FromJson(
        quarnel::Json::parse(R"({"kind": "animator", "parameters": [{"name": "x", "type": 0},
            {"name": "y", "type": 0}], "clips": [{"name": "Idle", "loop": true}],
            "states": [{"name": "Move", "clip": "Idle"}], "defaultState": "Move"})"),
        "test"));
    // The fixture keeps only the latest pointer, so a second Walker in one test would leave
    // `motion` on the second body.
    motion = &object.AddComponent<AnimationMoveObj>();
    motion->animator = &animator;
    e->AddCharacter(&controller, 1, nullptr, speedRotation, 0, 0);
    e->AddAnimation(&animator);
    e->AddAnimationMove(motion);
    e->AddMovementCharacter(Vector2{0, 0});
    // Facings are ground-plane vectors: x is world x and y is world z, so this one looks along +z,
    // like the body Bound creates. The -1 below means that there is no target.
    e->AddWatchDirection(Vector2{0, 1});
    e->AddCharacterTarget(-1);
    return e;
  }

  SystemTree pass{"Character"};
  AnimationMoveObj* motion = nullptr;
};

}  // namespace

TEST_F(CharacterTest, TheFacingFollowsTheTargetOrTheMovement) {
  GameEntity* hero = Walker({0, 0, 0});
  // The enemy stands 3 along x and 4 along z, at distance 5, so the direction to it is (3/5, 4/5)
  // = (0.6, 0.8). That differs clearly from the movement direction (1, 0), which shows which
  // source won.
  GameEntity* enemy = Character({3, 0, 4}, "Enemy", 10, true);
  hero->ReplaceMovementCharacter(Vector2{1, 0});
  Step(pass);
  EXPECT_EQ(hero->watchDirection()->dir, (Vector2{1, 0}));

  hero->ReplaceCharacterTarget(enemy->id()->value);
  Step(pass);
  EXPECT_NEAR(hero->watchDirection()->dir.x, 0.6f, 1e-5f);
  EXPECT_NEAR(hero->watchDirection()->dir.y, 0.8f, 1e-5f);

  // A dead target is dropped; the facing stays for this pass and follows movement again after.
  enemy->ReplaceDead(0);
  Step(pass);
  EXPECT_EQ(hero->characterTarget()->targetEntity, -1);
  EXPECT_NEAR(hero->watchDirection()->dir.y, 0.8f, 1e-5f);
  Step(pass);
  EXPECT_EQ(hero->watchDirection()->dir, (Vector2{1, 0}));
}

// 360 degrees per second at 60 frames per second: 6 degrees a frame, a reversal in 30 frames.
TEST_F(CharacterTest, TheBodyTurnsAtItsRotationSpeed) {
  GameEntity* hero = Walker({0, 0, 0});
  // Movement opposite to the starting +z direction asks for a half turn, the longest one possible,
  // so the number of frames depends on the rotation speed alone.
  hero->ReplaceMovementCharacter(Vector2{0, -1});
  Step(pass);
  EXPECT_NEAR(std::fabs(Quaternion::Angle(hero->character()->controller->object().transform().rotation(),
                                          Quaternion::identity())),
              6, 1e-2f);
  // Passes 2 to 29. By then the body has turned 29 x 6 = 174 degrees and 6 remain, so it must not
  // have arrived yet; pass 30 closes the gap.
  for (int i = 1; i < 29; ++i) Step(pass);
  EXPECT_GT(std::fabs(Quaternion::Angle(hero->character()->controller->object().transform().rotation(),
                                        Quaternion::LookRotation({0, 0, -1}))),
            1);
  Step(pass);
  EXPECT_NEAR(Quaternion::Angle(hero->character()->controller->object().transform().rotation(),
                                Quaternion::LookRotation({0, 0, -1})),
              0, 1e-2f);
}

TEST_F(CharacterTest, RootMotionMovesTheBodyAndPinsItToTheGround) {
  // Starts half a unit above the ground so that the check on y can tell pinning from a height that
  // never changed.
  GameEntity* hero = Walker({0, 0.5f, 0});
  hero->mutableCharacter()->moveSpeed = 2;
  // 1 u/s of root motion straight ahead reads as 1 / 0.875 (the forward correction).
  motion->OnAnimatorMove(*hero->animation()->animator, {0, 0, 0.1f}, Quaternion::identity(), 0.1f);
  SetFrameDelta(0.25f);
  Step(pass);
  const Vector3 p = hero->character()->controller->object().transform().position();
  // 0.1 units in 0.1 s is 1 u/s. Divided by 0.875, doubled by the move speed and run for 0.25 s,
  // that is about 0.571 units.
  EXPECT_NEAR(p.z, 2 * 0.25f / 0.875f, 1e-3f);  // x moveSpeed 2 x 0.25 s
  EXPECT_NEAR(p.y, 0, 1e-3f);
  hero->ReplacePosition(p);  // the position sync of the "Transform" feature

  // Paused: no move, no turn, the blend stays.
  quarnel::Time::SetTimeScale(0);
  SetFrameDelta(0.25f);
  hero->ReplaceMovementCharacter(Vector2{1, 0});
  // Read after the new movement is set but before the step. An equal value afterwards shows that
  // the paused pass did not ease towards the new input.
  const float x = hero->animation()->animator->GetFloat("x");
  Step(pass);
  EXPECT_EQ(hero->character()->controller->object().transform().position(), p);
  EXPECT_FLOAT_EQ(hero->animation()->animator->GetFloat("x"), x);
  quarnel::Time::SetTimeScale(1);
}

TEST_F(CharacterTest, TheBlendEasesTowardsTheMovementInTheBodyFrame) {
  GameEntity* hero = Walker({0, 0, 0});
  // With the body facing +x, a world movement of (1, 0) is straight ahead. In the body's frame it
  // becomes x = 0, y = 1, so a blend that used world axes would fill the wrong float.
  hero->character()->controller->object().transform().SetRotation(Quaternion::LookRotation({1, 0, 0}));
  hero->mutableCharacter()->speedRotation = 0;  // keep the body facing +x
  hero->ReplaceMovementCharacter(Vector2{1, 0});
  SetFrameDelta(1.0f / 26);  // t = 13 dt = 0.5
  Step(pass);
  EXPECT_NEAR(hero->animation()->animator->GetFloat("y"), 0.5f, 1e-4f);  // forward in the body's frame
  EXPECT_NEAR(hero->animation()->animator->GetFloat("x"), 0, 1e-4f);
  // Unclamped, t would be 13 and the blend would shoot from 0.5 past 1 to 7. Clamped, it lands on
  // the target in this one pass.
  SetFrameDelta(1.0f);  // t clamped to 1
  Step(pass);
  EXPECT_NEAR(hero->animation()->animator->GetFloat("y"), 1, 1e-4f);
}

TEST_F(CharacterTest, TheRootRotationTurnsTheFacingWishInPlace) {
  // A rotation speed of 0 keeps the body still, so the change in facing comes from the root
  // rotation and not from turning.
  GameEntity* hero = Walker({0, 0, 0}, 0);
  hero->ReplaceMovementCharacter(Vector2{0, 1});
  motion->OnAnimatorMove(*hero->animation()->animator, {}, Quaternion::AngleAxis(10, Vector3::up()), 0.1f);
  Step(pass);
  // The literal formula: r = q (w.x, 0, w.y), s = q (r.x, r.z, 0).
  const Quaternion q = Quaternion::AngleAxis(10, Vector3::up());
  // The rotation is applied twice, the second time to the facing laid out in x and y. For 10
  // degrees r is about (0.174, 0, 0.985). Turning about the up axis leaves y alone, so s is about
  // (0.171, 0.985) in x and y, just short of unit length before it is normalised.
  const Vector3 r = q * Vector3{0, 0, 1};
  const Vector3 s = q * Vector3{r.x, r.z, 0};
  const Vector2 expected = Vector2{s.x, s.y}.normalized();  // WatchCharacterSystem normalises after
  EXPECT_NEAR(hero->watchDirection()->dir.x, expected.x, 1e-5f);
  EXPECT_NEAR(hero->watchDirection()->dir.y, expected.y, 1e-5f);
}

TEST_F(CharacterTest, ACaughtEventCallsTheCallbackAModelRegistered) {
  SystemTree modificators("Modificators");
  modificators.Add(make_shared<AnimationCustomSystem>(contexts()));
  GameEntity* hero = Walker({0, 0, 0});
  int trails = 0;
  // The map is shared with the component, so the callback added after this line is visible there.
  // It captures the counter by reference and must not be called after the test's locals are gone.
  auto actions = std::make_shared<std::map<std::string, std::function<void()>>>();
  (*actions)["TrailBegin"] = [&] { ++trails; };
  hero->AddAnimCatchedCustomEvent(actions);
  // An event name without an entry in the map has to pass quietly, neither throwing nor calling
  // another callback.
  hero->ReplaceAnimCatcher("MeleeBegin");  // nothing registered for it
  Step(modificators);
  EXPECT_EQ(trails, 0);
  hero->ReplaceAnimCatcher("TrailBegin");
  Step(modificators);
  EXPECT_EQ(trails, 1);
}
