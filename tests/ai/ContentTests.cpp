/*
 * Checks the enemy catalogue and the models, effects and bullets it depends on against what the AI
 * code expects to find. Most tests run on the ShippedContent fixture, loading the catalogue
 * through SCREnemiesConfig::Instance and binding assets to entities by path. One test brings its
 * own harness and a broken catalogue to show that loading refuses it. A failure here usually means
 * that content and code have drifted apart, so either side may need the change.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/config/SCREnemiesConfig.h"
#include "ai/core/EnemiesType.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "runtime/core/IView.h"
#include "tests/ai/ShippedContentFixture.h"
#include "tests/support/EngineHarness.h"

namespace {

using ShippedEnemies = ShippedContent;

TEST_F(ShippedEnemies, CatalogueLoadsWithEveryReferenceInPlaceAndEveryRegularType) {
  const SCREnemiesConfig& config = SCREnemiesConfig::Instance();  // its references are checked as it loads
  std::set<std::string> types;
  for (const auto& e : config.enemies) types.insert(e.type);
  // Every regular type must occur at least once. Otherwise the per-entry checks in these tests
  // would pass without having covered it.
  for (std::string_view key : {EnemiesType::AICOMMON, EnemiesType::AISNIPER, EnemiesType::AIMELEE,
                               EnemiesType::AIMELEETELEPORT, EnemiesType::AISUICIDE})
    EXPECT_TRUE(types.contains(std::string(key))) << key;
  for (const auto& e : config.enemies) {
    // The expected weapon class follows from the type alone. The comparison works both ways: a
    // melee type with a ranged weapon fails, and so does a sniper with a melee one.
    const bool melee = e.type == EnemiesType::AIMELEE || e.type == EnemiesType::AIMELEETELEPORT ||
                       e.type == EnemiesType::AISUICIDE;
    EXPECT_EQ(dynamic_cast<const SCREnemyWeaponMelee*>(e.weapon.get()) != nullptr, melee) << e.assetPath;
  }
}

TEST(EnemiesCatalogueLoadTest, AMissingModelIsRefusedAtLoad) {
  quarnel::testing::EngineHarness h;
  // The catalogue has to be written before Instance() is called, because that call loads it and
  // checks its references. The entry is otherwise valid, so the missing model is what gets
  // refused.
  h.WriteContent("Configs/CNFEnemiesList.json", R"({"kind": "config", "type": "SCREnemiesConfig", "fields": {
      "enemies": [{"assetPath": "Enemies/Nowhere", "type": "AiMeleeType",
                   "weapon": {"kind": "melee", "speedAttack": 1}}]}})");
  try {
    SCREnemiesConfig::Instance();
    ADD_FAILURE() << "accepted a missing model";
  } catch (const quarnel::Error& e) {
    EXPECT_NE(e.message().find("\"Enemies/Nowhere\" is not a resource"), std::string::npos) << e.message();
  }
}

TEST_F(ShippedEnemies, ModelsCarryTheirAgentWeaponAndAnimator) {
  for (const auto& e : SCREnemiesConfig::Instance().enemies) {
    SCOPED_TRACE(e.assetPath);
    GameEntity* enemy = Bind(e.assetPath);
    ASSERT_NE(enemy, nullptr);
    // Having the component isn't enough: the pointer inside must be set too, since a binding can
    // leave it null. The && keeps the pointer from being read when the component is absent.
    EXPECT_TRUE(enemy->hasNavMeshAgent() && enemy->navMeshAgent()->agent);
    EXPECT_TRUE(enemy->hasNavMeshObstacle() && enemy->navMeshObstacle()->navObs);
    EXPECT_TRUE(enemy->hasCharacter() && enemy->character()->controller && enemy->character()->point);
    EXPECT_TRUE(enemy->hasRegisteCustomWeapon() && enemy->registeCustomWeapon()->shootPoint);
    EXPECT_EQ(enemy->view()->view->Layer(), 9);  // "Enemy"
    ASSERT_TRUE(enemy->hasAnimation() && enemy->animation()->animator);
    const quarnel::StateMachine* animator = enemy->animation()->animator->machine();
    ASSERT_NE(animator, nullptr);
    // Parameters are addressed by string, so a renamed one in the asset would go unnoticed by the
    // compiler.
    for (const char* parameter : {"Activated", "AttackState", "Death", "Melee", "Shoot"})
      EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
    const bool melee = dynamic_cast<const SCREnemyWeaponMelee*>(e.weapon.get()) != nullptr;
    // An equality, not an implication: a melee model needs the attack point and a ranged one must
    // not have it. The suicide warning is tied to its type in the same way.
    EXPECT_EQ(enemy->hasMeleeAttackPoint(), melee);
    EXPECT_EQ(enemy->hasSuicideWarning(), e.type == EnemiesType::AISUICIDE);
    if (enemy->hasSuicideWarning()) {
      // The warning object has to start hidden, or it would show from the moment the enemy spawns.
      EXPECT_FALSE(enemy->suicideWarning()->go->activeSelf());
    }
  }
}

TEST_F(ShippedEnemies, EffectsAndBulletsBind) {
  GameEntity* line = Bind("Effects/LineWarning");
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->hasLineRenderer());
  EXPECT_EQ(line->lineRenderer()->renderer->positionCount(), 2);  // the sniper sets both ends
  for (const char* path : {"Test/Smokok", "Effects/SuicideExplosion"}) {
    GameEntity* effect = Bind(path);
    ASSERT_NE(effect, nullptr);
    // A positive lifetime is what lets a spawned effect expire.
    EXPECT_GT(effect->lifeTime()->time, 0) << path;
  }
  for (const char* path : {"Projectiles/EnemyBullet", "Projectiles/SniperBullet"}) {
    GameEntity* bullet = Bind(path);
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->hasBulletGener()) << path;
    // The model must not bring its own collider or lifetime.
    EXPECT_FALSE(bullet->hasCollider() || bullet->hasLifeTime()) << path;
  }
}

}  // namespace
