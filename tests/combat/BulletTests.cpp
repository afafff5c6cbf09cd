/*
 * Checks what one fixed step does to a flying bullet: whether it stops, asks for damage, leaves an
 * impact effect, bounces back or follows a bent path. The fixture runs four bullet systems as one
 * tree over real colliders, and each test places walls and characters, fires a bullet and steps
 * the tree. Results are read back as entities, SetDamage for hits and LoadAsset for impacts,
 * because the systems report through the game context instead of returning values.
 */
#include "combat/bullets/BulletSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "runtime/core/IView.h"
#include "runtime/shared/Helpers.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector3;
using std::make_shared;

namespace {

class BulletTest : public CombatFixture {
 protected:
  // The move has to run before damage requests are made: the decision table expects a request's
  // position at z = 0.2, which is the bullet's place after the step, not its start at 0.
  BulletTest() {
    fixed.Add(make_shared<CheckCollisionSystem>(contexts(), services));
    fixed.Add(make_shared<StraightTransformSystem>(contexts()));
    fixed.Add(make_shared<BulletCollisionSystem>(contexts(), services));
    fixed.Add(make_shared<BulletHitGenerSystem>(contexts(), services));
  }

  std::vector<GameEntity*> Requests() {
    std::vector<GameEntity*> found;
    return game().GetGroup(GameMatcher::SetDamage()).GetEntities(found);
  }
  // Impacts are recognised by asset path alone, so renaming the effect would make every expected
  // count here read as zero.
  std::vector<GameEntity*> Impacts() {
    std::vector<GameEntity*> found;
    std::vector<GameEntity*> all;
    for (GameEntity* e : game().GetGroup(GameMatcher::LoadAsset()).GetEntities(all))
      if (e->loadAsset()->asset == "Effects/Impact") found.push_back(e);
    return found;
  }
  // Both flags are required: a bullet that is only disabled, or only marked for destruction, does
  // not count as stopped.
  static bool Stopped(GameEntity* bullet) { return bullet->isDisable() && bullet->isDestroyEntity(); }

  SystemTree fixed{"Fixed Update"};
};

}  // namespace

TEST_F(BulletTest, AWallAloneStopsTheBulletWithAnImpactFacingOut) {
  Wall({0, 1, 1.1f}, {4, 2, 0.4f});  // front face at z = 0.9
  GameEntity* b = Bullet({0, 1, 0}, {0, 0, 10}, 20);
  // A step moves the bullet just 0.2 units, yet the wall 0.9 away already stops it, so the cast
  // looks well beyond the distance travelled in the step.
  Step(fixed);
  EXPECT_TRUE(Stopped(b));
  EXPECT_TRUE(Requests().empty());
  const auto impacts = Impacts();
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NEAR(impacts[0]->loadAsset()->position.z, 0.9f, 1e-3f);
  const Vector3 facing = impacts[0]->loadAsset()->rotation * Vector3::forward();
  EXPECT_NEAR(facing.z, -1, 1e-3f);     // out of the wall, towards the shooter
  EXPECT_FALSE(b->hasCollisionInfo());  // the collision parts live for one step
  EXPECT_FALSE(b->isCollision());
}

// A wall does not shield an enemy behind it: both are handled in the same step, giving an impact
// and a request. Damage is truncated to an integer, so 9.8 becomes 9 and 0.6 becomes 0, and the
// zero request is still made. A sleeping enemy lets the bullet through, while a target without
// health, or whose entity is gone, stops it without a request.
TEST_F(BulletTest, DecisionTable) {
  struct Case {
    const char* name;
    bool wall, enemy, health, awake, destroyTarget;
    float damage;
    bool stopped;
    int request;  // -1: none
    bool impact;
  };
  const Case cases[] = {
      {"wall and enemy behind it", true, true, true, true, false, 20, true, 20, true},
      {"enemy", false, true, true, true, false, 9.8f, true, 9, false},
      {"damage below one", false, true, true, true, false, 0.6f, true, 0, false},
      {"sleeping enemy", false, true, true, false, false, 20, false, -1, false},
      {"entity without health", false, true, false, true, false, 20, true, -1, false},
      {"entity gone", false, true, true, true, true, 20, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The system tree is shared by all rows, so entities and colliders left from the previous row
    // would otherwise add to this row's hits and counts.
    contexts().Reset();
    ClearScene();
    if (c.wall) Wall({0, 1, 0.8f}, {4, 2, 0.4f});  // nearer than the enemy
    GameEntity* enemy = Character({0, 0, 1.3f}, "Enemy", 50, true, c.awake);
    if (!c.health) enemy->RemoveHealth();
    if (c.destroyTarget) enemy->Destroy();
    GameEntity* b = Bullet({0, 1, 0}, {0, 0, 10}, c.damage, -1, 7);
    Step(fixed);
    EXPECT_EQ(Stopped(b), c.stopped);
    const auto requests = Requests();
    // A fatal assertion, since the code below indexes the first request.
    ASSERT_EQ(requests.size(), c.request == -1 ? 0u : 1u);
    if (c.request != -1) {
      GameEntity* r = requests[0];
      EXPECT_EQ(r->setDamage()->entity.get(), enemy);
      EXPECT_EQ(r->setDamage()->damage, c.request);
      EXPECT_TRUE(r->hasId());
      EXPECT_EQ(r->weaponOwner()->idEntity, 7);
      EXPECT_NEAR(r->damageTo()->pos.z, 0.2f, 1e-4f);  // where the step moved the bullet
      EXPECT_EQ(r->damageTo()->dir, (Vector3{0, 0, 1}));
    }
    EXPECT_EQ(Impacts().size(), c.impact ? 1u : 0u);
  }
}

TEST_F(BulletTest, AReflectedBulletTurnsBackAndCanHitItsShooter) {
  GameEntity* shooter = Character({0, 0, -3}, "Player", 100);
  GameEntity* weapon = game().CreateEntity();
  weapon->AddId(services.id->GetNextId());
  weapon->AddEntityOwner(shooter->id()->value);
  GameEntity* enemy = Character({0, 0, 1.3f}, "Enemy", 50, true);
  enemy->AddBoosterChanceReflect(2.0f, 3.0f);  // above every draw
  // The mask is worked out from the shooter and its weapon, so the test can show that the
  // reflection rewrites it; the weapon's id travels along as the bullet's owner.
  GameEntity* b =
      Bullet({0, 1, 0}, {0, 0, 10}, 5, Helpers::GetWeaponLayerMask(h.engine().layers(), shooter, weapon),
             weapon->id()->value);
  b->isCritDamage(true);
  Step(fixed);
  EXPECT_FALSE(Stopped(b));
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(b->transformStraight()->speed, (Vector3{0, 0, -10}));
  EXPECT_NEAR(b->view()->view->Forward().z, -1, 1e-5f);
  // 5 damage times the reflect factor of 3.
  EXPECT_FLOAT_EQ(b->damageDeal()->damage, 15);
  const int mask = b->collider()->layerMask;
  EXPECT_EQ(mask & (1 << Layer("Enemy")), 0);
  EXPECT_EQ(mask & (1 << Layer("Reward")), 0);
  EXPECT_NE(mask & (1 << Layer("Player")), 0);
  // At 0.2 units a step, 30 steps cover 6 units, enough to reach the shooter at z = -3; the bound
  // keeps a miss from looping forever.
  for (int i = 0; i < 30 && Requests().empty(); ++i) Step(fixed);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0]->setDamage()->entity.get(), shooter);
  EXPECT_EQ(Requests()[0]->setDamage()->damage, 15);
  EXPECT_TRUE(Requests()[0]->isCritDamage());
}

// A stopped bullet keeps its collider and view until the next "AfterUpdate"; further steps of the same
// frame neither cast it nor move it, so there is one impact effect.
TEST_F(BulletTest, AStoppedBulletIsNotCastAgain) {
  Wall({0, 1, 1.1f}, {4, 2, 0.4f});
  GameEntity* b = Bullet({0, 1, 0}, {0, 0, 10}, 20);
  Step(fixed);
  // The baselines are taken after the first step, because that step itself casts.
  const Vector3 stoppedAt = b->position()->Value();
  const int casts = physics->casts;
  Step(fixed);
  Step(fixed);
  EXPECT_EQ(physics->casts, casts);
  EXPECT_EQ(b->position()->Value(), stoppedAt);
  EXPECT_EQ(Impacts().size(), 1u);
}

TEST_F(BulletTest, StraightFlightIsBentByCustomMovement) {
  GameEntity* plain = Bullet({0, 1, 0}, {0, 0, 10}, 1);
  GameEntity* bent = Bullet({5, 1, 0}, {0, 0, 10}, 1);
  // With age 2 the bent speed is (2, 0, 10), so a step of 0.02 s moves x from 5 to 5.04 and leaves
  // z at 0.2 like the plain bullet.
  bent->mutableTime()->value = 2;
  bent->AddCustomMovement([](Vector3 v, float age) { return v + Vector3{age, 0, 0}; });
  Step(fixed);
  EXPECT_NEAR(plain->position()->Value().z, 0.2f, 1e-5f);
  EXPECT_NEAR(bent->position()->Value().x, 5.04f, 1e-5f);
  EXPECT_NEAR(bent->position()->Value().z, 0.2f, 1e-5f);
}
