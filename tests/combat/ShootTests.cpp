#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "combat/weapon/ShootSystems.h"
#include "combat/weapon/WeaponPoolSize.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/lifetime/TimeSystems.h"
#include "tests/combat/CombatFixture.h"
#include "tests/support/AllocationCount.h"

using quarnel::Vector3;
using std::make_shared;

namespace {

class ShootTest : public CombatFixture {
 protected:
  ShootTest() {
    // "Character" then "Weapon" in their orders, and the caught-event cleanup of "AfterUpdate".
    pass.Add(make_shared<CharacterShootRechargeSystem>(contexts()));
    pass.Add(make_shared<WeaponMultipleShootsSystem>(contexts()));
    pass.Add(make_shared<WeaponShootPrepare>(contexts()));
    pass.Add(make_shared<WeaponCharShootSystem>(contexts()));
    pass.Add(make_shared<WeaponShootSystem>(contexts(), services));
    pass.Add(make_shared<WeaponRegisterBulletsSystem>(contexts()));
    pass.Add(make_shared<WeaponAnimSystem>(contexts()));
    pass.Add(make_shared<WeaponStopAnimSystem>(contexts()));
    pass.Add(make_shared<MuzzleEffectRoomSystem>(contexts()));
    pass.Add(make_shared<ShootEffectSystem>(contexts()));
    pass.Add(make_shared<AnimationCatchClean>(contexts()));
  }

  // A shooter on the Player layer facing +z and its ranged weapon, ready to fire.
  GameEntity* Armed(int countShots = 1, float scatter = 0, float speedAttack = 4, float critChance = 0) {
    shooter = Bound({0, 0, 0}, Layer("Player"));
    quarnel::SceneObject& muzzle = quarnel::Objects::Create("Muzzle");
    muzzle.transform().SetParent(&shooter->view()->view->Go()->transform());
    muzzle.transform().SetPosition({0, 1, 0.5f});
    weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddEntityOwner(shooter->id()->value);
    weapon->AddWeapon(20, "Bullets/PlayerBullet", countShots, scatter, 10, speedAttack, critChance, 3);
    weapon->AddWeaponCooldown(0);
    weapon->AddWeaponShootPoint(&muzzle.transform(), &shooter->view()->view->Go()->transform());
    weapon->AddWeaponEffect("Effects/MuzzleFlash");
    shooter->AddWeaponChoosen(weapon->id()->value);
    return shooter;
  }
  std::vector<GameEntity*> Bullets() {
    std::vector<GameEntity*> found;
    return game().GetGroup(GameMatcher::Bullet()).GetEntities(found);
  }
  int CountAsset(const std::string& path) {
    int n = 0;
    std::vector<GameEntity*> all;
    for (GameEntity* e : game().GetGroup(GameMatcher::LoadAsset()).GetEntities(all))
      n += e->loadAsset()->asset == path;
    return n;
  }
  static float Yaw(Vector3 v) { return std::atan2(v.x, v.z) * 180 / std::numbers::pi_v<float>; }

  SystemTree pass{"pass"};
  GameEntity* shooter = nullptr;
  GameEntity* weapon = nullptr;
};

}  // namespace

// A weapon's muzzle has room for the effects its shots play under it before the first shot, whichever of
// its muzzle and its effect came first: parenting them allocates nothing.
TEST_F(ShootTest, TheMuzzleHasRoomForItsEffectsBeforeTheFirstShot) {
  for (const bool effectFirst : {true, false}) {
    SCOPED_TRACE(effectFirst ? "effect first" : "muzzle first");
    quarnel::Transform& muzzle = quarnel::Objects::Create("Muzzle").transform();
    GameEntity* gun = game().CreateEntity();
    if (effectFirst) gun->AddWeaponEffect("Effects/MuzzleFlash");
    gun->AddWeaponShootPoint(&muzzle, &muzzle);
    if (!effectFirst) gun->AddWeaponEffect("Effects/MuzzleFlash");
    Step(pass);
    std::vector<quarnel::Transform*> effects;
    for (int i = 0; i < kPooledPerWeapon; ++i)
      effects.push_back(&quarnel::Objects::Create("Flash").transform());
    const std::uint64_t before = quarnel::testing::AllocationCount();
    for (quarnel::Transform* effect : effects) effect->SetParent(&muzzle, true);
    EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(muzzle.childCount(), static_cast<std::size_t>(kPooledPerWeapon));
  }
}

TEST_F(ShootTest, AShotMakesBulletsAtTheMuzzleAlongTheAim) {
  Armed();
  shooter->isPrepareShoot(true);
  Step(pass);
  const auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 1u);
  GameEntity* b = bullets[0];
  EXPECT_EQ(b->weaponOwner()->idEntity, weapon->id()->value);
  EXPECT_FLOAT_EQ(b->damageDeal()->damage, 10);
  EXPECT_FLOAT_EQ(b->collider()->radius, 0.5f);
  EXPECT_EQ(b->collider()->layerMask & (1 << Layer("Player")), 0);  // not its own layer
  EXPECT_FLOAT_EQ(b->lifeTime()->time, 4);
  EXPECT_FLOAT_EQ(b->time()->value, 0);
  EXPECT_TRUE(b->hasId());
  EXPECT_EQ(b->loadAsset()->asset, "Bullets/PlayerBullet");
  EXPECT_EQ(b->loadAsset()->position, (Vector3{0, 1, 0.5f}));
  EXPECT_NEAR((b->loadAsset()->rotation * Vector3::forward()).z, 1, 1e-5f);
  EXPECT_NEAR(b->transformStraight()->speed.z, 20, 1e-4f);
  EXPECT_FLOAT_EQ(weapon->weaponCooldown()->currentCooldown, 0.25f);
  EXPECT_EQ(CountAsset("Effects/MuzzleFlash"), 1);
  // One pass only: the flags and the bullet list are gone after the cleanup.
  EXPECT_FALSE(shooter->isPrepareShoot());
  EXPECT_FALSE(shooter->isCharacterShoot());
  EXPECT_FALSE(weapon->isCharacterShoot());
  EXPECT_FALSE(weapon->hasWeaponRegisterBullets());
}

// The records carrying the weapons' bullet lists are made when the weapons are counted, so every weapon
// shooting in one pass, more than ever before, makes none.
TEST_F(ShootTest, EveryWeaponShootingAtOnceMakesNoListRecords) {
  constexpr int kWeapons = 4;
  std::vector<GameEntity*> shooters;
  for (int i = 0; i < kWeapons; ++i) shooters.push_back(Armed());
  shooters.front()->isPrepareShoot(true);
  Step(pass);
  constexpr int kSlot = GameComponentsLookup::WeaponRegisterBullets;
  const std::size_t made = game().recordsMade(kSlot);
  EXPECT_GE(made, static_cast<std::size_t>(kWeapons));
  for (int i = 1; i < kWeapons; ++i) shooters[i]->isPrepareShoot(true);
  Step(pass);
  EXPECT_EQ(Bullets().size(), static_cast<std::size_t>(kWeapons));
  EXPECT_EQ(game().recordsMade(kSlot), made);
}

TEST_F(ShootTest, FanYaws) {
  struct Case {
    int n;
    float scatter;
    std::vector<float> yaws;
  };
  const Case cases[] = {{1, 15, {0}}, {2, 15, {-15, 15}}, {3, 15, {-15, 0, 15}}, {1, 30, {0}}};
  for (const Case& c : cases) {
    pass.ClearReactiveSystems();
    contexts().Reset();
    Armed(c.n, c.scatter);
    shooter->isPrepareShoot(true);
    Step(pass);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), c.yaws.size());
    std::vector<float> yaws;
    for (GameEntity* b : bullets) {
      yaws.push_back(Yaw(b->transformStraight()->speed));
      EXPECT_NEAR(b->transformStraight()->speed.magnitude(), 20, 1e-3f);
    }
    std::sort(yaws.begin(), yaws.end());
    for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 1e-3f) << c.n << " " << i;
  }
}

// Bullet lists are reused from volley to volley: each fan spreads its own bullets and leaves the earlier
// ones on their course.
TEST_F(ShootTest, EachVolleyFansOnlyItsOwnBullets) {
  Armed(3, 15);
  std::map<GameEntity*, Vector3> earlier;
  for (int volley = 0; volley < 3; ++volley) {
    SCOPED_TRACE(volley);
    for (int frame = 0; frame < 3; ++frame) {
      SetFrameDelta(0.1f);
      shooter->isPrepareShoot(true);
      Step(pass);
    }
    std::vector<float> yaws;
    for (GameEntity* b : Bullets()) {
      if (auto it = earlier.find(b); it != earlier.end())
        EXPECT_EQ(b->transformStraight()->speed, it->second);
      else
        yaws.push_back(Yaw(b->transformStraight()->speed));
    }
    std::sort(yaws.begin(), yaws.end());
    ASSERT_EQ(yaws.size(), 3u);
    for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], -15.0f + 15.0f * i, 1e-3f);
    for (GameEntity* b : Bullets()) earlier.emplace(b, b->transformStraight()->speed);
  }
}

// The remainder of a cooldown is not carried: at 10 frames per second SpeedAttack 4 fires every third frame.
TEST_F(ShootTest, CooldownAtTenFramesPerSecondAndWhilePaused) {
  Armed();
  std::vector<int> shotFrames;
  for (int frame = 0; frame < 12; ++frame) {
    SetFrameDelta(0.1f);
    const auto before = Bullets().size();
    shooter->isPrepareShoot(true);
    Step(pass);
    if (Bullets().size() > before) shotFrames.push_back(frame);
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{0, 3, 6, 9}));

  quarnel::Time::SetTimeScale(0);
  SetFrameDelta(0.1f);
  const float cooldown = weapon->weaponCooldown()->currentCooldown;
  Step(pass);
  EXPECT_FLOAT_EQ(weapon->weaponCooldown()->currentCooldown, cooldown);
  quarnel::Time::SetTimeScale(1);
}

TEST_F(ShootTest, EachBulletRollsItsOwnCrit) {
  quarnel::Random::global() = quarnel::Random(7);
  Armed(40, 10, 4, 0.5f);
  shooter->isPrepareShoot(true);
  Step(pass);
  int crits = 0;
  for (GameEntity* b : Bullets()) {
    crits += b->isCritDamage();
    EXPECT_FLOAT_EQ(b->damageDeal()->damage, b->isCritDamage() ? 30.0f : 10.0f);
  }
  EXPECT_GT(crits, 0);
  EXPECT_LT(crits, 40);

  pass.ClearReactiveSystems();
  contexts().Reset();
  Armed(20, 10, 4, 0);
  shooter->isPrepareShoot(true);
  Step(pass);
  for (GameEntity* b : Bullets()) EXPECT_FALSE(b->isCritDamage());
}

TEST_F(ShootTest, NoShotFromADeadShooterOrBeforeTheWeaponIsReady) {
  Armed();
  shooter->ReplaceDead(0);
  shooter->isPrepareShoot(true);
  Step(pass);
  EXPECT_TRUE(Bullets().empty());

  // The first passes of a stage: the weapon entity, or its cooldown, does not exist yet.
  pass.ClearReactiveSystems();
  contexts().Reset();
  GameEntity* early = Bound({}, Layer("Player"));
  early->AddWeaponChoosen(999);
  early->isPrepareShoot(true);
  Step(pass);
  Armed();
  weapon->RemoveWeaponCooldown();
  shooter->isPrepareShoot(true);
  Step(pass);
  EXPECT_TRUE(Bullets().empty());
}

// An AnimShoot character's shot is released by the animation event: caught after the pass that asked, it
// fires in the next pass.
TEST_F(ShootTest, TheShootEventFiresInTheFollowingPass) {
  Armed();
  shooter->isAnimShoot(true);
  shooter->isPrepareShoot(true);
  Step(pass);
  EXPECT_TRUE(Bullets().empty());
  shooter->ReplaceAnimCatcher("Shoot");  // the animator step after the pass
  Step(pass);
  EXPECT_TRUE(Bullets().empty());
  EXPECT_FALSE(shooter->hasAnimCatcher());
  Step(pass);
  EXPECT_EQ(Bullets().size(), 1u);
}

// "Shoot" follows the cooldown in the first pass of preparing, and turns false in the first pass without it.
TEST_F(ShootTest, TheShootAnimationFollowsTheWish) {
  Armed();
  shooter->isAnimShoot(true);
  auto& animator = shooter->view()->view->Go()->AddComponent<quarnel::Animator>();
  animator.SetDescription(quarnel::AnimatorDescription::FromJson(
      quarnel::Json::parse(R"({"kind": "animator", "parameters": [{"name": "Shoot", "type": 2}],
          "clips": [{"name": "Idle", "loop": true}], "states": [{"name": "Move", "clip": "Idle"}],
          "defaultState": "Move"})"),
      "test"));
  shooter->AddAnimation(&animator);
  shooter->isPrepareShoot(true);
  Step(pass);
  EXPECT_TRUE(animator.GetBool("Shoot"));
  EXPECT_TRUE(Bullets().empty());  // the animation releases the shot, not the wish
  shooter->isPrepareShoot(true);
  Step(pass);
  EXPECT_TRUE(animator.GetBool("Shoot"));
  Step(pass);  // no wish in this pass
  EXPECT_FALSE(animator.GetBool("Shoot"));
}

// Each burst shot is a wish made before WeaponShootPrepare, so a ready weapon releases it.
TEST_F(ShootTest, ABurstReleasesItsShots) {
  Armed(1, 0, 100);
  shooter->AddWeaponCharacter(nullptr, 10, 0.5f);
  shooter->AddMultipleShoots(0.1f, 0, 3);
  std::vector<int> shotFrames;
  for (int frame = 0; frame < 10; ++frame) {
    SetFrameDelta(0.06f);
    const auto before = Bullets().size();
    Step(pass);
    if (Bullets().size() > before) shotFrames.push_back(frame);
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{1, 3, 5}));
  EXPECT_FALSE(shooter->hasMultipleShoots());
  EXPECT_FLOAT_EQ(shooter->weaponCharacter()->currentTimeShoot, 0);
}
