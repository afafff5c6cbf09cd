/*
 * Follows a hit from its request entity to lost health and then to death, with a weapon's life
 * steal feeding back to its owner on the way. Tests build bare entities holding just the
 * components the damage systems read, queue requests as separate entities, step one shared pass
 * and read what is left on both sides. The health check runs ahead of resolution in that pass, so
 * a lethal hit shows as a death only one pass later. Float-to-int truncation is checked apart from
 * the pass, as a plain function.
 */
#include <limits>

#include "combat/damage/DamageDealSystems.h"
#include "combat/damage/DamageMath.h"
#include "combat/damage/DamageRequest.h"
#include "combat/damage/DeathSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "runtime/core/IdService.h"
#include "tests/combat/CombatFixture.h"

using std::make_shared;

namespace {

class DamageTest : public CombatFixture {
 protected:
  DamageTest() {
    // "Character" (health check, weapon credit) before "Modificators" (life steal, resolution), as in a pass.
    pass.Add(make_shared<CheckHealthSystem>(contexts()));
    pass.Add(make_shared<CharacterDamageOwnerSystem>(contexts()));
    pass.Add(make_shared<VampiricSystem>(contexts()));
    // Resolution goes last because life steal counts the requested amounts, which must still be on
    // the requests when the two systems above run.
    pass.Add(make_shared<DamageDealSystem>(contexts()));
  }

  // Starts at full health, with `health` as both the current value and the maximum; a test that
  // needs a wounded target replaces the component. The id matters for shooters, since a weapon
  // names its owner by id.
  GameEntity* Target(float health) {
    GameEntity* t = game().CreateEntity();
    t->AddId(services.id->GetNextId());
    t->AddHealth(health, health);
    return t;
  }
  // A weapon held by `owner` with the given life steal.
  GameEntity* Weapon(GameEntity* owner, float steal) {
    GameEntity* w = game().CreateEntity();
    w->AddId(services.id->GetNextId());
    // The owner is stored as an id number, not a pointer, so it must have been given its id before
    // this call.
    w->AddEntityOwner(owner->id()->value);
    w->AddBoosterVampiric(steal);
    return w;
  }
  // A weapon of -1 means nobody is credited: the request then carries neither an id nor a weapon
  // owner.
  GameEntity* Request(GameEntity* target, float amount, int weapon = -1) {
    return MakeDamageRequest(game(), *services.id,
                             {.target = target, .amount = amount, .weaponOwner = weapon});
  }

  SystemTree pass{"pass"};
};

}  // namespace

// Casting NaN or an out-of-range float straight to int is undefined in C++, so those inputs need
// fixed answers: the nearest int limit, or 0 for NaN. In range the fraction is dropped towards
// zero, so -2.7 gives -2 and not -3.
TEST(DamageMath, TruncationSaturates) {
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {{9.8f, 9},
                        {0.6f, 0},
                        {-2.7f, -2},
                        {1e20f, std::numeric_limits<int>::max()},
                        {-1e20f, std::numeric_limits<int>::min()},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()}};
  for (const Case c : cases) EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
}

TEST_F(DamageTest, RequestShapePerProducer) {
  GameEntity* target = Target(10);
  // A blast or the aura: the target and the amount only.
  GameEntity* blast = Request(target, 7.9f);
  EXPECT_EQ(blast->setDamage()->entity.get(), target);
  EXPECT_EQ(blast->setDamage()->damage, 7);
  EXPECT_FALSE(blast->hasId());
  EXPECT_FALSE(blast->hasWeaponOwner());
  EXPECT_FALSE(blast->isCritDamage());
  EXPECT_FALSE(blast->hasDamageTo());
  // A melee or bullet hit credited to a weapon: an id, the weapon, the crit flag and where it landed.
  GameEntity* hit = MakeDamageRequest(game(), *services.id,
                                      {.target = target,
                                       .amount = 12,
                                       .weaponOwner = 42,
                                       .crit = true,
                                       .hasDamageTo = true,
                                       .pos = {1, 2, 3},
                                       .dir = {0, 0, 1}});
  EXPECT_TRUE(hit->hasId());
  EXPECT_EQ(hit->weaponOwner()->idEntity, 42);
  EXPECT_TRUE(hit->isCritDamage());
  EXPECT_EQ(hit->damageTo()->pos, (quarnel::Vector3{1, 2, 3}));
}

TEST_F(DamageTest, AbsorptionRoundsTheAbsorbedPartDownAndNeverHeals) {
  struct Case {
    float share;
    float amount;
    // Health expected to go, which is the amount minus the absorbed part rounded down. For 0.3 of
    // 9 the absorbed part is 2.7, cut to 2, so 7 is lost; for 0.3 of 1 it is cut to 0 and the
    // whole point is lost.
    float loss;
  };
  // Shares past 1 come from overlapping buffs: the hit is absorbed whole, never turned into healing.
  for (const Case c : {Case{0.3f, 10, 7},
                       {0.3f, 9, 7},
                       {0.3f, 1, 1},
                       {0.3f, 0, 0},
                       {1.0f, 10, 0},
                       {1.2f, 10, 0},
                       {2.4f, 7, 0}}) {
    // A new target for each case keeps the losses from adding up.
    GameEntity* t = Target(100);
    t->AddBuffAbsorb(c.share);
    Request(t, c.amount);
    Step(pass);
    EXPECT_FLOAT_EQ(t->health()->value, 100 - c.loss) << c.share << " x " << c.amount;
  }
}

TEST_F(DamageTest, DeadAndImmuneTargetsDropTheRequestButLifeStealStillHeals) {
  GameEntity* shooter = Target(100);
  // Wounded to 50 so that healing has room to show below the maximum of 100.
  shooter->ReplaceHealth(50, 100);
  GameEntity* weapon = Weapon(shooter, 0.5f);
  GameEntity* immune = Target(30);
  immune->isBuffImmun(true);
  GameEntity* dead = Target(30);
  // Marked dead by hand with 30 health left, so an unchanged 30 shows that the request was dropped
  // rather than applied.
  dead->ReplaceDead(0);
  GameEntity* r1 = Request(immune, 10, weapon->id()->value);
  GameEntity* r2 = Request(dead, 10, weapon->id()->value);
  Step(pass);
  EXPECT_FLOAT_EQ(immune->health()->value, 30);
  EXPECT_FLOAT_EQ(dead->health()->value, 30);
  EXPECT_FLOAT_EQ(shooter->health()->value, 60);  // 0.5 of each requested 10
  // Both requests lose their damage but are only flagged for destruction, which is why they can
  // still be read here.
  for (GameEntity* r : {r1, r2}) {
    EXPECT_FALSE(r->hasSetDamage());
    EXPECT_TRUE(r->isDestroyEntity());
  }
  EXPECT_FALSE(weapon->hasWeaponDamageDeal());  // one pass only
}

TEST_F(DamageTest, LifeStealNeverPassesTheMaximum) {
  GameEntity* shooter = Target(100);
  shooter->ReplaceHealth(95, 100);
  GameEntity* weapon = Weapon(shooter, 1);
  // Full life steal would bring 95 + 40 = 135; the heal has to stop at 100.
  Request(Target(500), 40, weapon->id()->value);
  Step(pass);
  EXPECT_FLOAT_EQ(shooter->health()->value, 100);
}

TEST_F(DamageTest, ZeroDiesOnTheNextPassAndAHalfLives) {
  GameEntity* zero = Target(10);
  // Ends at 0.5 after a hit of 10, just on the living side of the limit, while the other target
  // lands exactly on 0.
  GameEntity* half = Target(10.5f);
  GameEntity* r = Request(zero, 10);
  Request(half, 10);
  Step(pass);
  EXPECT_FLOAT_EQ(zero->health()->value, 0);
  EXPECT_FALSE(zero->hasDead());  // resolved after the health check of this pass
  EXPECT_TRUE(r->isDestroyEntity());
  Step(pass);
  ASSERT_TRUE(zero->hasDead());
  EXPECT_EQ(zero->dead()->typeDeath, 0);
  EXPECT_FALSE(half->hasDead());
}

TEST_F(DamageTest, TwoRequestsBothApplyAndDeathComesOnce) {
  GameEntity* t = Target(10);
  t->isAISuicide(true);
  // Counts how often the Dead component is added. Looking at the target afterwards could not tell
  // one death from several.
  struct Count final : quarnel::ecs::IGroupObserver {
    int added = 0;
    void OnEntityAdded(quarnel::ecs::GroupBase&, quarnel::ecs::Entity*, int,
                       quarnel::ecs::IComponent*) override {
      ++added;
    }
    void OnEntityRemoved(quarnel::ecs::GroupBase&, quarnel::ecs::Entity*, int,
                         quarnel::ecs::IComponent*) override {}
    void OnEntityUpdated(quarnel::ecs::GroupBase&, quarnel::ecs::Entity*, int, quarnel::ecs::IComponent*,
                         quarnel::ecs::IComponent*) override {}
  } deaths;
  auto& dead = game().GetGroup(GameMatcher::Dead());
  dead.Subscribe(&deaths, quarnel::ecs::GroupEvent::Added);
  Request(t, 30);
  Request(t, 30);
  Step(pass);
  // 10 - 30 - 30: the second request is not dropped, because the target is not marked dead until
  // the next pass.
  EXPECT_FLOAT_EQ(t->health()->value, -50);  // no lower bound
  Step(pass);
  Step(pass);
  // The group belongs to the context and outlives this test's local observer, so its pointer must
  // be taken out before the function returns.
  dead.Unsubscribe(&deaths);
  EXPECT_EQ(deaths.added, 1);
  EXPECT_EQ(t->dead()->typeDeath, 1);  // a suicide enemy
}

TEST_F(DamageTest, ATargetDestroyedBeforeResolutionIsNeverHit) {
  GameEntity* t = Target(10);
  // The request keeps its target behind a handle read with get(). Once the target is destroyed
  // that handle must not lead to whichever entity is created next.
  GameEntity* r = Request(t, 5);
  t->Destroy();
  GameEntity* reused = Target(10);  // may take the freed slot
  Step(pass);
  EXPECT_FLOAT_EQ(reused->health()->value, 10);
  EXPECT_TRUE(r->isDestroyEntity());  // still cleaned up at the end of the pass
}
