/*
 * Follows a suicide enemy from its attack or a fatal shot to the blast. The attack only empties
 * its health; the tests add the death mark and the animation event by hand, since those come from
 * outside this tree. A pass must follow each of them, because the tree reacts to the mark first
 * and to the event afterwards.
 */
#include "ai/core/AiStates.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Layers.h"
#include "runtime/core/IView.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

class SuicideTest : public AiFixture {
 protected:
  GameEntity* Bomber(quarnel::ecs::Systems& tree, Vector3 at) {
    GameEntity* e = Enemy("AiSuicide", at, 2);
    // The melee damage of 35 and the attack radius of 2.5 below reappear as the blast's damage and
    // radius.
    WeaponOf(e)->AddMeleeWeapon(35, 1, 0, 1);
    e->AddMeleeAttackPoint(2.5f, nullptr);
    e->AddHealth(30, 30);
    warning = &quarnel::Objects::Create("Warning");
    // Starts hidden, so that a warning found active later was switched on by the death.
    warning->SetActive(false);
    e->AddSuicideWarning(warning);
    Pass(tree);
    return e;
  }
  quarnel::SceneObject* warning = nullptr;
};

// Attack -> health 0 -> (death check) Dead 1 -> "Death", "Water", warning -> "EXPLOSIONS" -> blast,
// Disable, Dead 0.
TEST_F(SuicideTest, AttackingDropsItsHealthAndTheDeathAnimationExplodes) {
  auto tree = AiTree();
  Player({0, 0, 0});
  GameEntity* e = Bomber(*tree, {0, 0, 1.5f});
  AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
  Pass(*tree);
  ASSERT_TRUE(e->isAIAttack());
  EXPECT_TRUE(e->isMeleeCheck());
  EXPECT_EQ(e->health()->value, 0);
  // Both numbers are replaced, 30 of 30 becoming 0 of 1.
  EXPECT_EQ(e->health()->maxValue, 1);

  e->AddDead(1);  // the death check of the character feature
  Pass(*tree);
  EXPECT_TRUE(DeathPlayed(e));
  EXPECT_EQ(e->view()->view->Layer(), Layer("Water"));
  EXPECT_TRUE(warning->activeSelf());
  // The death animation alone makes no explosion; that waits for the event below.
  EXPECT_EQ(CountAssets("Effects/SuicideExplosion"), 0);

  e->ReplaceAnimCatcher("EXPLOSIONS");
  Pass(*tree);
  EXPECT_EQ(CountAssets("Effects/SuicideExplosion"), 1);
  GameEntity* blast = nullptr;
  // The loop keeps the last damage area found, which is enough as a single bomber explodes here.
  for (GameEntity* x : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::DamageArea())).GetEntities())
    blast = x;
  ASSERT_NE(blast, nullptr);
  EXPECT_FLOAT_EQ(blast->damageArea()->damage, 35);
  EXPECT_FLOAT_EQ(blast->damageArea()->radiusDamage, 2.5f);
  EXPECT_FLOAT_EQ(blast->collider()->radius, 2.5f);
  const int mask = blast->collider()->layerMask;
  // The mask is taken after the move to "Water": the player and other enemies are hit alike.
  EXPECT_TRUE(quarnel::physics::InMask(static_cast<quarnel::physics::LayerMask>(mask), Layer("Player")));
  EXPECT_TRUE(quarnel::physics::InMask(static_cast<quarnel::physics::LayerMask>(mask), Layer("Enemy")));
  // The bomber itself is on "Water" by now, so its own blast leaves it out.
  EXPECT_FALSE(quarnel::physics::InMask(static_cast<quarnel::physics::LayerMask>(mask), Layer("Water")));
  EXPECT_FALSE(quarnel::physics::InMask(static_cast<quarnel::physics::LayerMask>(mask), Layer("Reward")));
  EXPECT_TRUE(e->isDisable());
  // The death type goes from 1 back to 0, the ordinary kind, once the explosion is done.
  EXPECT_EQ(e->dead()->typeDeath, 0);
}

TEST_F(SuicideTest, ShotDeadItStillExplodesAndOtherEventsDoNothing) {
  auto tree = AiTree();
  Player({0, 0, 0});
  // At 9 from the player with a reach of 2 it cannot attack, so the death mark alone must lead to
  // the explosion.
  GameEntity* e = Bomber(*tree, {0, 0, 9});
  e->AddDead(1);
  Pass(*tree);
  EXPECT_TRUE(DeathPlayed(e));
  // Another event must neither set off the blast nor use up the chance of it: the right event
  // still works a pass later.
  e->ReplaceAnimCatcher("MeleeEnd");
  Pass(*tree);
  EXPECT_EQ(CountAssets("Effects/SuicideExplosion"), 0);
  e->ReplaceAnimCatcher("EXPLOSIONS");
  Pass(*tree);
  EXPECT_EQ(CountAssets("Effects/SuicideExplosion"), 1);
}

TEST_F(SuicideTest, AnOrdinaryDeathIsNotASuicide) {
  auto tree = AiTree();
  Player({0, 0, 0});
  GameEntity* e = Bomber(*tree, {0, 0, 9});
  // Type 0 marks an ordinary death: no suicide animation, no change of layer and no warning, where
  // type 1 brings all three.
  e->AddDead(0);
  Pass(*tree);
  EXPECT_FALSE(DeathPlayed(e));
  EXPECT_EQ(e->view()->view->Layer(), Layer("Enemy"));
  EXPECT_FALSE(warning->activeSelf());
}

}  // namespace
