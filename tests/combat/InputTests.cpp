#include <cmath>

#include "combat/input/DesktopControls.h"
#include "combat/input/InputSystems.h"
#include "combat/input/StickMath.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector2;
using quarnel::Vector3;
using std::make_shared;

namespace {

// The camera's heading as a fixed yaw: stick up becomes (sin yaw, cos yaw) on the ground.
class YawControlls final : public IControllsService {
 public:
  float yaw = 0;
  Vector2 GetControlls(Vector2 axis) override {
    const float r = yaw * 3.14159265f / 180;
    return {axis.x * std::cos(r) + axis.y * std::sin(r), -axis.x * std::sin(r) + axis.y * std::cos(r)};
  }
};

class InputTest : public CombatFixture {
 protected:
  InputTest() {
    auto yaw = std::make_unique<YawControlls>();
    controlls = yaw.get();
    services.controlls = std::move(yaw);
    inputs.Add(make_shared<WatchPlayerInputSystem>(contexts(), services));
    inputs.Add(make_shared<MovementPlayerInputSystem>(contexts(), services));
    inputs.Add(make_shared<ShootPlayerInputSystem>(contexts()));
    inputs.Add(make_shared<UltimateInputSystem>(contexts()));
    player = Character({0, 0, 0}, "Player", 100);
    player->isPlayer(true);
    player->AddCharacterTarget(-1);
    weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddWeapon(20, "B", 1, 0, 10, 4, 0, 2);
    player->AddWeaponChoosen(weapon->id()->value);
  }
  void Aim(Vector2 aim, bool touched = false, Vector2 move = {}) {
    WriteStickInputs(*contexts().input, aim, move, touched);
    Step(inputs);
  }
  int Target() { return player->characterTarget()->targetEntity; }

  SystemTree inputs{"Inputs"};
  YawControlls* controlls = nullptr;
  GameEntity* player = nullptr;
  GameEntity* weapon = nullptr;
};

}  // namespace

TEST_F(InputTest, TheTargetSearchWeighsTheAim) {
  GameEntity* front = Character({0, 0, 10}, "Enemy", 10, true);
  GameEntity* behind = Character({0, 0, -6}, "Enemy", 10, true);
  Character({50, 0, 0}, "Enemy", 10, true);        // beyond 40
  Character({0, 0, 2}, "Enemy", 10, true, false);  // asleep
  Aim({0, 0});                                     // released: the nearest awake enemy in range
  EXPECT_EQ(Target(), behind->id()->value);
  Aim({0, 1});  // pushed towards the front one: 100 x 0.1 beats 36 x 1
  EXPECT_EQ(Target(), front->id()->value);
  Aim({0, 0});  // released again: the target stays while in range
  EXPECT_EQ(Target(), front->id()->value);
  // The keep rule does not look at death: the character systems drop a dead target, then the search runs.
  front->ReplaceDead(0);
  Aim({0, 0.1f});  // too small to count as aim
  EXPECT_EQ(Target(), front->id()->value);
  player->ReplaceCharacterTarget(-1);
  Aim({0, 0.1f});
  EXPECT_EQ(Target(), behind->id()->value);
}

TEST_F(InputTest, KeepIsStrictSearchIsInclusiveAndMeleeLooksFourUnits) {
  GameEntity* edge = Character({0, 0, 40}, "Enemy", 10, true);
  Aim({0, 0});
  EXPECT_EQ(Target(), edge->id()->value);  // exactly at the range: found
  Aim({0, 0});
  EXPECT_EQ(Target(), edge->id()->value);  // not kept (not strictly inside), found again by the search
  edge->ReplacePosition({0, 0, 40.5f});
  Aim({0, 0});
  EXPECT_EQ(Target(), -1);

  weapon->RemoveWeapon();
  weapon->AddMeleeWeapon(30, 1.5f, 0, 2);
  GameEntity* near = Character({0, 0, 4}, "Enemy", 10, true);
  Character({0, 0, 5}, "Enemy", 10, true);
  Aim({0, 0});
  EXPECT_EQ(Target(), near->id()->value);
}

TEST_F(InputTest, EqualScoresKeepTheEarlierEnemyAndNoWeaponMeansNoTarget) {
  GameEntity* first = Character({3, 0, 0}, "Enemy", 10, true);
  Character({-3, 0, 0}, "Enemy", 10, true);
  Aim({0, 0});
  EXPECT_EQ(Target(), first->id()->value);
  player->RemoveWeaponChoosen();
  player->ReplaceCharacterTarget(-1);
  Aim({0, 0});
  EXPECT_EQ(Target(), -1);
}

TEST_F(InputTest, MovementAndShootWishes) {
  controlls->yaw = 90;
  Aim({0, 0}, true, {0, 0.3f});  // half pushed: full speed, turned by the camera
  EXPECT_NEAR(player->movementCharacter()->dir.x, 1, 1e-5f);
  EXPECT_NEAR(player->movementCharacter()->dir.y, 0, 1e-5f);
  EXPECT_TRUE(player->isPrepareShoot());
  EXPECT_FALSE(contexts().input->isShootInput());  // one pass
  Aim({0, 0}, false, {0, 0});
  EXPECT_EQ(player->movementCharacter()->dir, (Vector2{0, 0}));

  player->isPrepareShoot(false);
  weapon->RemoveWeapon();
  weapon->AddMeleeWeapon(30, 1.5f, 0, 2);
  Aim({0, 0}, true);
  EXPECT_TRUE(player->isMeleeCheck());
  EXPECT_FALSE(player->isPrepareShoot());

  // Before the weapon exists, and for a dead player, nothing is wished.
  player->isMeleeCheck(false);
  weapon->Destroy();
  Aim({0, 0}, true);
  EXPECT_FALSE(player->isMeleeCheck());
  EXPECT_FALSE(player->isPrepareShoot());
}

TEST(StickMath, InputTable) {
  struct Case {
    Vector2 pointer;
    StickSettings settings;
    Vector2 expected;
  };
  StickSettings dead;
  dead.deadZone = 0.1f;
  StickSettings horizontal;
  horizontal.axisOptions = AxisOptions::Horizontal;
  const Case cases[] = {
      {{5, 0}, dead, {0, 0}},   // 0.05 of the radius: inside the dead zone
      {{10, 0}, dead, {0, 0}},  // exactly at the dead zone
      {{30, 40}, dead, {0.3f, 0.4f}},
      {{300, 400}, dead, {0.6f, 0.8f}},  // beyond the rim: unit length
      {{30, 40}, horizontal, {0.3f, 0}},
  };
  for (const Case& c : cases) {
    // the joystick's two steps: the raw offset, then the dead zone
    const Vector2 raw = RawStickInput(c.pointer, {0, 0}, 50, 2, c.settings.axisOptions);
    const Vector2 input = ApplyDeadZone(raw, c.settings.deadZone);
    EXPECT_NEAR(input.x, c.expected.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(input.y, c.expected.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
  }
  StickSettings range;
  range.handleRange = 0.5f;
  const Vector2 knob = KnobPosition({0.6f, 0.8f}, 50, range);
  EXPECT_NEAR(knob.x, 15, 1e-4f);
  EXPECT_NEAR(knob.y, 20, 1e-4f);
}

TEST(StickMath, SnappingSectors) {
  StickSettings s;
  s.snapX = s.snapY = true;
  auto at = [](float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return Vector2{std::sin(r), std::cos(r)};  // the angle measured from up
  };
  struct Case {
    float angle;
    Vector2 expected;
  };
  for (const Case c :
       {Case{10, {0, 1}}, {30, {1, 1}}, {80, {1, 0}}, {100, {1, 0}}, {120, {1, -1}}, {170, {0, -1}}}) {
    EXPECT_EQ(StickDirection(at(c.angle), s), c.expected) << c.angle;
  }
  StickSettings vertical = s;
  vertical.axisOptions = AxisOptions::Vertical;
  EXPECT_EQ(StickDirection({0, -0.2f}, vertical), (Vector2{0, -1}));
}

TEST(StickMath, DynamicBaseTrailsTheFinger) {
  EXPECT_EQ(DynamicBaseShift({0.8f, 0}, 1, 50), (Vector2{0, 0}));
  const Vector2 shift = DynamicBaseShift({0, 1.5f}, 1, 50);
  EXPECT_NEAR(shift.x, 0, 1e-5f);
  EXPECT_NEAR(shift.y, 25, 1e-4f);
}

TEST_F(InputTest, TheAimCountsOnlyWhenPushedFarEnough) {
  WriteStickInputs(*contexts().input, {0, 0.44f}, {1, 0}, false);
  EXPECT_EQ(contexts().input->watchDirInput()->dir, (Vector2{0, 0}));
  EXPECT_FALSE(contexts().input->isShootInput());
  WriteStickInputs(*contexts().input, {0, 0.45f}, {1, 0}, true);
  EXPECT_EQ(contexts().input->watchDirInput()->dir, (Vector2{0, 0.45f}));
  EXPECT_EQ(contexts().input->moveInput()->movement, (Vector2{1, 0}));
  EXPECT_TRUE(contexts().input->isShootInput());
}

// The mouse aims at the ground point under the cursor; the stick value for it turns back into that
// direction through the camera's heading.
TEST(DesktopAim, GroundPointAndStickValue) {
  const auto point = GroundPoint({0, 10, -10}, {0, -10, 10}, 0);
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->z, 0, 1e-5f);
  EXPECT_FALSE(GroundPoint({0, 10, 0}, {5, 10, 5}, 0).has_value());  // parallel to the ground
  EXPECT_FALSE(GroundPoint({0, 10, 0}, {0, 20, 0}, 0).has_value());  // looking up
  YawControlls controlls;
  for (float yaw : {0.0f, 90.0f, 37.0f}) {
    controlls.yaw = yaw;
    const Vector2 ground = Vector2{0.6f, -0.8f};
    const Vector2 back = controlls.GetControlls(StickForGround(controlls, ground));
    EXPECT_NEAR(back.x, ground.x, 1e-5f) << yaw;
    EXPECT_NEAR(back.y, ground.y, 1e-5f) << yaw;
  }
}
