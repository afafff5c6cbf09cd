#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "combat/modifiers/ModifierMath.h"
#include "combat/modifiers/ModifierSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/view/EngineView.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector3;
using std::make_shared;

namespace {
// The heading of a ground direction in degrees, positive from +z towards +x.
float Yaw(Vector3 v) {
  return std::atan2(v.x, v.z) * 180.0f / 3.14159265f;
}
}  // namespace

TEST(ModifierMath, HomingScoresHelperFansAndWobble) {
  struct Score {
    Vector3 toTarget;
    float score;
  };
  for (const Score& c : {Score{{0, 0, 4}, 6.4f}, Score{{2, 0, 0}, 4 / 1.5f}, Score{{0, 0, -3}, 18},
                         Score{{0, 5, 0}, 0}, Score{{0, 1, 4}, 6.4f}}) {
    SCOPED_TRACE(c.score);
    EXPECT_NEAR(HomingScore({0, 0, 1}, c.toTarget), c.score, 1e-4f);
  }
  struct Fan {
    int n;
    std::vector<float> yaws;
  };
  for (const Fan& c : {Fan{1, {0}}, Fan{2, {-45, 0}}, Fan{3, {-45, 0, 45}}, Fan{4, {-90, -45, 0, 45}}}) {
    SCOPED_TRACE(c.n);
    for (int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(HelperYaw(i, c.n), c.yaws[static_cast<std::size_t>(i)]);
  }
  const float quarter = 3.14159265f / 2 / 20;  // sin = 1
  EXPECT_NEAR(Yaw(Wobble({0, 0, 10}, quarter, 10, 20)), 10, 1e-3f);
  EXPECT_NEAR(Yaw(Wobble({0, 0, 10}, 3 * quarter, 10, 20)), -10, 1e-3f);
  EXPECT_NEAR(Yaw(Wobble({0, 0, 10}, 4 * quarter, 10, 20)), 0, 1e-3f);  // a period is about 0.314 s
  EXPECT_NEAR(Wobble({0, 0, 10}, 0.1f, 10, 20).magnitude(), 10, 1e-4f);
}

class ModifierTest : public CombatFixture {
 protected:
  // Binds an entity's requested view as the load-asset pass would.
  void BindRequested(GameEntity* entity) {
    quarnel::SceneObject& object = quarnel::Objects::Create("Requested");
    objects.push_back(&object);
    object.transform().SetPositionAndRotation(entity->loadAsset()->position, entity->loadAsset()->rotation);
    object.AddComponent<EngineView>();
    entity->RemoveLoadAsset();
    services.view->RegisterView(entity, object);
  }

  GameEntity* SplitWeapon() {
    GameEntity* weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddSplitBullet(2, 0.3f, 30);
    return weapon;
  }

  // A ranged weapon of `owner` with n crit helpers of 0.4 of its damage, whose pass dealt one critical and
  // one plain hit landing at (0, 1, 10).
  GameEntity* CritHelperWeapon(GameEntity* owner, float damage, int n) {
    GameEntity* weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddWeapon(20, "Bullets/PlayerBullet", 1, 0, damage, 4, 0.1f, 2);
    weapon->AddEntityOwner(owner->id()->value);
    weapon->AddBulletCritHelpers(n, 0.4f);
    auto deal = std::make_shared<std::vector<int>>();
    for (bool crit : {true, false}) {
      GameEntity* request = game().CreateEntity();
      request->AddId(services.id->GetNextId());
      request->AddDamageTo({0, 1, 10}, {0, 0, 1});
      request->isCritDamage(crit);
      deal->push_back(request->id()->value);
    }
    weapon->AddWeaponDamageDeal(deal);
    return weapon;
  }
  std::vector<GameEntity*> HelpersOf(GameEntity* weapon) {
    std::vector<GameEntity*> helpers;
    for (GameEntity* e : game().GetGroup(GameMatcher::WeaponOwner()).GetEntities())
      if (e->weaponOwner()->idEntity == weapon->id()->value) helpers.push_back(e);
    return helpers;
  }

  std::vector<GameEntity*> LiveBullets() {
    std::vector<GameEntity*> out;
    for (GameEntity* e : game().GetGroup(GameMatcher::Bullet()).GetEntities())
      if (!e->isDestroyEntity()) out.push_back(e);
    return out;
  }

  SystemTree pass{"Weapon"};
};

// Charges 2, timer 0.3, angle 30: two bullets at -15 and +15, then four at -30, 0, 0 and +30, each facing
// where it flies; the children carry the gameplay components only and the first bullet's age.
TEST_F(ModifierTest, SplitTreeFansAroundEachChildsOwnFlight) {
  pass.Add(make_shared<SplitBulletSystem>(contexts(), services));
  GameEntity* weapon = SplitWeapon();
  GameEntity* bullet = Bullet({0, 0.5f, 0}, {0, 0, 10}, 12, -1, weapon->id()->value);
  bullet->AddSplitBullet(2, 0.3f, 30);
  bullet->AddRenderer(std::make_shared<std::vector<quarnel::render::MeshRenderer*>>());  // from its object
  bullet->isCritDamage(true);

  SetFrameDelta(0.15f);
  for (int i = 0; i < 2; ++i) Step(pass);
  EXPECT_EQ(LiveBullets().size(), 1u);
  Step(pass);  // 0.3 s: the timer has run out
  EXPECT_TRUE(bullet->isDestroyEntity());
  EXPECT_FALSE(bullet->hasId());
  auto children = LiveBullets();
  ASSERT_EQ(children.size(), 2u);
  std::vector<float> yaws;
  for (GameEntity* child : children) {
    yaws.push_back(Yaw(child->transformStraight()->speed));
    EXPECT_NEAR(child->transformStraight()->speed.magnitude(), 10, 1e-4f);
    EXPECT_EQ(child->splitBullet()->charges, 1);
    EXPECT_FLOAT_EQ(child->splitBullet()->timer, 0.3f);
    EXPECT_FLOAT_EQ(child->damageDeal()->damage, 12);
    EXPECT_TRUE(child->isCritDamage());
    EXPECT_FALSE(child->hasRenderer());
    EXPECT_FALSE(child->hasView());
    EXPECT_NEAR(Yaw(child->loadAsset()->rotation * Vector3::forward()), yaws.back(), 1e-3f);
    BindRequested(child);
  }
  std::sort(yaws.begin(), yaws.end());
  EXPECT_NEAR(yaws[0], -15, 1e-3f);
  EXPECT_NEAR(yaws[1], 15, 1e-3f);

  for (int i = 0; i < 2; ++i) Step(pass);
  EXPECT_EQ(LiveBullets().size(), 2u);
  Step(pass);  // 0.6 s
  auto grandchildren = LiveBullets();
  ASSERT_EQ(grandchildren.size(), 4u);
  yaws.clear();
  for (GameEntity* g : grandchildren) {
    yaws.push_back(Yaw(g->transformStraight()->speed));
    EXPECT_FALSE(g->hasSplitBullet());
  }
  std::sort(yaws.begin(), yaws.end());
  const float expected[] = {-30, 0, 0, 30};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(yaws[static_cast<std::size_t>(i)], expected[i], 1e-3f);
}

// A bullet stopped in this frame does not split.
TEST_F(ModifierTest, AStoppedBulletDoesNotSplit) {
  pass.Add(make_shared<SplitBulletSystem>(contexts(), services));
  GameEntity* weapon = SplitWeapon();
  GameEntity* bullet = Bullet({0, 0.5f, 0}, {0, 0, 10}, 12, -1, weapon->id()->value);
  bullet->AddSplitBullet(1, 0, 30);
  bullet->isDisable(true);
  Step(pass);
  EXPECT_EQ(game().GetGroup(GameMatcher::Bullet()).count(), 1);
}

// A: 4 ahead (6.4), B: 2 aside (2.67), C: 3 behind (18) gives B; an equal score keeps the earlier
// candidate; a mask without the candidates' layer finds none.
TEST_F(ModifierTest, HomingChoosesTheBestScoreItsMaskCanHit) {
  pass.Add(make_shared<HomingFindSystem>(contexts()));
  Character({0, 0, 4}, "Enemy", 10, true);
  GameEntity* b = Character({2, 0, 0}, "Enemy", 10, true);
  Character({0, 0, -3}, "Enemy", 10, true);
  Character({-2, 0, 0}, "Enemy", 10, true);  // ties with B, later in the group
  Character({0, 0, 1}, "Enemy", 10, true, false)->isDisable(true);
  struct Case {
    int mask;
    int target;
  };
  for (const Case& c : {Case{-1, b->id()->value}, Case{1 << Layer("Enemy"), b->id()->value},
                        Case{1 << Layer("Player"), -1}}) {
    SCOPED_TRACE(c.mask);
    GameEntity* bullet = Bullet({0, 0, 0}, {0, 0, 10}, 5, c.mask);
    bullet->AddHoming(-1, 3);
    Step(pass);
    EXPECT_EQ(bullet->homing()->target, c.target);
  }
}

// Steering turns the view towards the target by homingSpeed·dt and keeps the speed; a disabled target is
// dropped, and the bullet looks again.
TEST_F(ModifierTest, HomingSteersKeepsSpeedAndDropsADisabledTarget) {
  pass.Add(make_shared<HomingFindSystem>(contexts()));
  pass.Add(make_shared<HomingSystem>(contexts()));
  GameEntity* target = Character({10, 0, 0}, "Enemy", 10, true);
  GameEntity* bullet = Bullet({0, 0, 0}, {0, 0, 10}, 5);
  bullet->AddHoming(-1, 5);
  SetFrameDelta(0.1f);
  Step(pass);
  EXPECT_EQ(bullet->homing()->target, target->id()->value);
  const Vector3 speed = bullet->transformStraight()->speed;
  EXPECT_NEAR(speed.magnitude(), 10, 1e-4f);
  EXPECT_NEAR(Yaw(speed), 45, 0.5f);  // half way to 90 degrees
  EXPECT_NEAR(Yaw(bullet->view()->view->Forward()), Yaw(speed), 1e-3f);

  target->isDisable(true);
  Step(pass);
  EXPECT_EQ(bullet->homing()->target, -1);
  GameEntity* other = Character({-10, 0, 0}, "Enemy", 10, true);
  Step(pass);
  EXPECT_EQ(bullet->homing()->target, other->id()->value);
}

// The shot's bullets take the weapon's modifiers, in the frame of the shot.
TEST_F(ModifierTest, ShotBulletsCopyTheWeaponsModifiers) {
  pass.Add(make_shared<WeaponWobbleSystem>(contexts()));
  pass.Add(make_shared<WeaponBulletHomingSystem>(contexts()));
  pass.Add(make_shared<WeaponBulletSplitSystem>(contexts()));
  pass.Add(make_shared<WeaponHelpersSystem>(contexts()));
  GameEntity* weapon = SplitWeapon();
  weapon->AddHoming(7, 4);
  weapon->AddWeaponSinusWobble(10, 20);
  weapon->AddBulletCritHelpers(2, 0.4f);
  GameEntity* a = Bullet({0, 0, 0}, {0, 0, 10}, 5);
  GameEntity* b = Bullet({1, 0, 0}, {0, 0, 10}, 5);
  weapon->AddWeaponRegisterBullets(
      std::make_shared<std::vector<int>>(std::vector<int>{a->id()->value, b->id()->value}));
  Step(pass);
  for (GameEntity* bullet : {a, b}) {
    EXPECT_EQ(bullet->homing()->target, -1);
    EXPECT_FLOAT_EQ(bullet->homing()->homingSpeed, 4);
    EXPECT_EQ(bullet->splitBullet()->charges, 2);
    EXPECT_FLOAT_EQ(bullet->splitBullet()->timer, 0.3f);
    EXPECT_EQ(bullet->bulletCritHelpers()->count, 2);
    ASSERT_TRUE(bullet->hasCustomMovement());
    EXPECT_NEAR(Yaw(bullet->customMovement()->movement({0, 0, 10}, 3.14159265f / 40)), 10, 1e-3f);
  }
}

// Every critical request of the weapon releases n helpers of trunc(25·0.4) = 10 damage from 2 units off
// the hit point, fanned about the way back; helpers age out like bullets.
TEST_F(ModifierTest, CritHelpersFanBackFromTheHitPoint) {
  pass.Add(make_shared<BulletCritHelperSystem>(contexts(), services));
  GameEntity* owner = Character({0, 0, 0}, "Player", 100);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    GameEntity* weapon = CritHelperWeapon(owner, 25, n);
    Step(pass);

    const std::vector<GameEntity*> helpers = HelpersOf(weapon);
    ASSERT_EQ(helpers.size(), static_cast<std::size_t>(n));
    std::vector<float> yaws;
    for (GameEntity* helper : helpers) {
      EXPECT_FLOAT_EQ(helper->damageDeal()->damage, 10);
      EXPECT_FLOAT_EQ(helper->lifeTime()->time, 4);
      EXPECT_FLOAT_EQ(helper->homing()->homingSpeed, 5);
      EXPECT_FLOAT_EQ(helper->collider()->radius, 0.4f);
      EXPECT_FALSE(helper->isCritDamage());
      EXPECT_NEAR(helper->transformStraight()->speed.magnitude(), 10, 1e-4f);
      const Vector3 dir = helper->transformStraight()->speed.normalized();
      EXPECT_NEAR((helper->loadAsset()->position - (Vector3{0, 1, 10} + dir * 2)).magnitude(), 0, 1e-4f);
      // Relative to straight back (-z): yaw 180 is 0 here.
      float yaw = Yaw(dir) - 180;
      if (yaw < -180) yaw += 360;
      yaws.push_back(yaw);
    }
    std::sort(yaws.begin(), yaws.end());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(yaws[static_cast<std::size_t>(i)], HelperYaw(i, n), 1e-3f);
  }
}

// A weapon damage past the int range or NaN gives helpers of the saturated or zero amount.
TEST_F(ModifierTest, CritHelperDamageSaturates) {
  pass.Add(make_shared<BulletCritHelperSystem>(contexts(), services));
  GameEntity* owner = Character({0, 0, 0}, "Player", 100);
  struct Case {
    float damage;
    float helper;
  };
  for (const Case c : {Case{1e20f, static_cast<float>(std::numeric_limits<int>::max())},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    GameEntity* weapon = CritHelperWeapon(owner, c.damage, 1);
    Step(pass);
    const std::vector<GameEntity*> helpers = HelpersOf(weapon);
    ASSERT_EQ(helpers.size(), 1u);
    EXPECT_FLOAT_EQ(helpers[0]->damageDeal()->damage, c.helper) << c.damage;
  }
}
