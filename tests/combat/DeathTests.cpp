/*
 * Covers what leads to a death and what follows it: blasts and auras that raise damage requests,
 * the sinking of dead enemies, and the blueprints the dead leave behind. Each test builds its own
 * small pass from just the systems it needs. Nothing here resolves damage, so raised requests stay
 * in the context and can be counted across steps. Timed behaviour is driven by explicit frame
 * deltas or by stepping the harness.
 */
#include <algorithm>

#include "combat/damage/DeathSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector3;
using std::make_shared;

namespace {

class DeathTest : public CombatFixture {
 protected:
  // Gathers the pending damage requests. They pile up from one step to the next, so a repeated hit
  // shows as a larger count.
  std::vector<GameEntity*> Requests() {
    std::vector<GameEntity*> found;
    return game().GetGroup(GameMatcher::SetDamage()).GetEntities(found);
  }
  int Count(const quarnel::ecs::Matcher& matcher) { return game().GetGroup(matcher).count(); }
};

}  // namespace

TEST_F(DeathTest, ABlastHitsEveryColliderWithHealthInReachOnce) {
  SystemTree pass("Modificators");
  pass.Add(make_shared<DamageAreaSystem>(contexts(), services));
  // These two stand 1 and about 2.24 units from the blast on the ground plane, inside its 3; the
  // one at 9 is well outside.
  GameEntity* a = Character({1, 0, 0}, "Enemy", 50, true);
  GameEntity* b = Character({-2, 0, 1}, "Enemy", 50, true);
  Character({9, 0, 0}, "Enemy", 50, true);                   // out of reach
  Character({0, 0, -2}, "Enemy", 50, true)->RemoveHealth();  // no health, no request
  GameEntity* blast = Bound({0, 1, 0}, 0);
  blast->AddDamageArea(12.7f, 3);
  blast->AddCollider(3, -1);
  Step(pass);
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (GameEntity* r : requests) {
    // The blast's 12.7 reaches the request truncated to 12.
    EXPECT_EQ(r->setDamage()->damage, 12);
    EXPECT_TRUE(r->setDamage()->entity.get() == a || r->setDamage()->entity.get() == b);
    EXPECT_FALSE(r->hasId());
    EXPECT_FALSE(r->hasWeaponOwner());
  }
  Step(pass);  // once per blast
  EXPECT_EQ(Requests().size(), 2u);
}

// At 60 frames per second and damage 10 a tick lasts 13 frames (0.2167 s) and deals 2.
TEST_F(DeathTest, TheAuraTicksJustOverAFifthOfASecond) {
  SystemTree pass("Modificators");
  pass.Add(make_shared<RadiusDamageSystem>(contexts(), services));
  GameEntity* victim = Character({1.5f, 0, 0}, "Enemy", 50, true);
  GameEntity* source = Bound({0, 1, 0}, Layer("Player"));
  // The mask has only the Enemy layer's bit set, so the source, which is on the Player layer, is
  // not among its own victims.
  source->AddRadiusDamage(3, 10, 1 << Layer("Enemy"), 0, std::make_shared<std::vector<int>>(),
                          std::make_shared<std::vector<quarnel::ecs::EntityHandle<GameEntity>>>());
  // Twelve frames add up to 0.2 s, which must not be enough for a tick. Stopping at the first
  // early request names the frame that raised it.
  for (int frame = 1; frame <= 12; ++frame) {
    SetFrameDelta(1.0f / 60);
    Step(pass);
    ASSERT_TRUE(Requests().empty()) << frame;
  }
  SetFrameDelta(1.0f / 60);
  Step(pass);
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->setDamage()->entity.get(), victim);
  // The thirteenth frame brings the timer to 13/60 s, and 10 x 0.2167 = 2.167 is truncated to 2.
  EXPECT_EQ(requests[0]->setDamage()->damage, 2);
  // The timer restarts from zero and does not carry over the part beyond a fifth of a second.
  EXPECT_FLOAT_EQ(source->radiusDamage()->time, 0);
  std::vector<GameEntity*> lines;
  game().GetGroup(GameMatcher::Line()).GetEntities(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->loadAsset()->asset, "Effects/ElectricPlayer");
  EXPECT_FLOAT_EQ(lines[0]->lifeTime()->time, 0.2f);
  // The line holds the address of the victim's own transform, not a copy of its position.
  EXPECT_EQ(lines[0]->line()->to, &victim->view()->view->Go()->transform());
}

// A dead enemy lies still for 3 s of game time, sinks 2 units over 2 s, then is disabled; the player does
// not.
TEST_F(DeathTest, ADeadEnemySinksAndIsDisabled) {
  SystemTree pass("Character");
  pass.Add(make_shared<CheckHealthSystem>(contexts()));
  pass.Add(make_shared<DeadSystem>(contexts()));
  GameEntity* enemy = Character({0, 0, 0}, "Enemy", 0, true);
  // There is no animator behind the component, so the death has to be handled without one.
  enemy->AddAnimation(nullptr);
  GameEntity* player = Character({5, 0, 0}, "Player", 0);
  player->isPlayer(true);
  player->AddAnimation(nullptr);
  enemy->ReplaceHealth(0, 10);
  player->ReplaceHealth(0, 10);
  Step(pass);
  ASSERT_TRUE(enemy->hasDead());
  ASSERT_TRUE(player->hasDead());
  EXPECT_EQ(Count(GameMatcher::TweenObj()), 1);  // the enemy's sink only

  quarnel::Transform& body = enemy->view()->view->Go()->transform();
  // The pass is not stepped again from here on. The sink and the disabling at its end come from
  // the harness steps alone.
  h.Step(170);  // about 2.8 s
  EXPECT_NEAR(body.position().y, 0, 1e-4f);
  h.Step(130);  // past 5 s
  EXPECT_NEAR(body.position().y, -2, 1e-3f);
  // The body is already down; these extra steps leave room for the disabling that follows the end
  // of the sink.
  h.Step(2);
  EXPECT_TRUE(enemy->isDisable());
  EXPECT_FALSE(player->isDisable());
  EXPECT_NEAR(player->view()->view->Go()->transform().position().y, 0, 1e-4f);
}

TEST_F(DeathTest, ASuicideEnemyDiesWithTypeOneAndNoSink) {
  SystemTree pass("Character");
  pass.Add(make_shared<CheckHealthSystem>(contexts()));
  pass.Add(make_shared<DeadSystem>(contexts()));
  GameEntity* bomber = Character({0, 0, 0}, "Enemy", 10, true);
  // This flag is what makes the death type 1 instead of 0, and a type 1 death gets no sink tween.
  bomber->isAISuicide(true);
  bomber->AddAnimation(nullptr);
  // Health below zero kills just as exactly zero does.
  bomber->ReplaceHealth(-3, 10);
  Step(pass);
  ASSERT_TRUE(bomber->hasDead());
  EXPECT_EQ(bomber->dead()->typeDeath, 1);
  EXPECT_EQ(Count(GameMatcher::TweenObj()), 0);
}

// A dead character leaves its blueprint's object where it fell; without a view the blueprint's own position
// stays; a name no blueprint has makes nothing; each death makes one.
TEST_F(DeathTest, TheDeadLeaveTheirBlueprintWhereTheyFell) {
  h.WriteContent("Blueprints/DeadBomb.json", R"({"Name":"DeadBomb","Context":"Game",
      "Components":{"LoadAsset":{"asset":"Loot/Bomb"}}})");
  // Has a tag but no components, so there is no asset position to fill in; the entity must be made
  // all the same.
  h.WriteContent("Blueprints/DeadMark.json", R"({"Name":"DeadMark","Context":"Game","Tags":"Player"})");
  SystemTree pass("Modificators");
  pass.Add(make_shared<DeadGeneratorSystem>(contexts(), services));
  // Finds the bombs by their LoadAsset component. The mark has none and is looked up through its
  // Player tag instead.
  auto bombs = [&] {
    std::vector<GameEntity*> found;
    game().GetGroup(GameMatcher::LoadAsset()).GetEntities(found);
    return found;
  };

  GameEntity* fallen = Character({4, 0, -3}, "Enemy", 0, true);
  fallen->AddDeadGenerator("DeadBomb");
  // Has no view, and so no place in the scene to hand on to its bomb.
  GameEntity* unbound = game().CreateEntity();
  unbound->AddDeadGenerator("DeadBomb");
  GameEntity* unknown = Character({1, 0, 1}, "Enemy", 0, true);
  unknown->AddDeadGenerator("NoSuchBlueprint");
  GameEntity* marker = Character({2, 0, 2}, "Enemy", 0, true);
  marker->AddDeadGenerator("DeadMark");
  Step(pass);
  EXPECT_TRUE(bombs().empty());  // nothing before a death

  const int before = game().count();
  // Death is added by hand, since no health check runs in this pass.
  for (GameEntity* e : {fallen, unbound, unknown, marker}) e->AddDead(0);
  Step(pass);
  EXPECT_EQ(game().count(), before + 3);  // two bombs and the mark; the unknown name makes nothing
  EXPECT_EQ(game().GetGroup(GameMatcher::Player()).count(), 1);
  auto made = bombs();
  ASSERT_EQ(made.size(), 2u);
  // The positions are collected and searched so that the test does not depend on the order in
  // which the group returns the bombs.
  std::vector<Vector3> positions;
  for (GameEntity* bomb : made) {
    EXPECT_EQ(bomb->loadAsset()->asset, "Loot/Bomb");
    positions.push_back(bomb->loadAsset()->position);
  }
  EXPECT_NE(std::find(positions.begin(), positions.end(), Vector3{4, 0, -3}), positions.end());
  // The unbound entity's bomb: its blueprint gives no position, so the default of zero remains.
  EXPECT_NE(std::find(positions.begin(), positions.end(), Vector3{0, 0, 0}), positions.end());
  // The four entities are still dead in this step, yet being dead is not a new death and must make
  // nothing more.
  Step(pass);
  EXPECT_EQ(bombs().size(), 2u);  // one per death
}
