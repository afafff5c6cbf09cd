#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ai/RegisterAi.h"
#include "ai/config/SCREnemiesConfig.h"
#include "ai/core/EnemiesType.h"
#include "data/Contexts.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/Curve.h"
#include "platform/ui/UiTypes.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "runtime/core/Services.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

std::filesystem::path SourceContent() {
  return quarnel::testing::SourceDir() / "content";
}

// The shipped enemies, bound as the arenas bind them.
class ShippedEnemies : public ::testing::Test {
 protected:
  ShippedEnemies() : h(Options()) {
    quarnel::physics::RegisterPhysicsTypes();
    quarnel::navigation::RegisterNavigationTypes();
    quarnel::render::RegisterRenderTypes();
    quarnel::ui::RegisterUiTypes();
    quarnel::RegisterAnimTypes();
    quarnel::RegisterTweenTypes();
    RegisterRuntimeTypes();
    RegisterAiTypes();
    h.RestartEngine();
    quarnel::render::RenderWorld::Of(h.engine())
        .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
    contexts().Reset();
    services.id = std::make_unique<IdService>(contexts());
    services.view = std::make_unique<EngineViewService>(contexts(), services);
    SCREnemiesConfig::SetInstance(nullptr);
  }
  ~ShippedEnemies() override {
    SCREnemiesConfig::SetInstance(nullptr);
    contexts().Reset();
  }
  static quarnel::testing::HarnessOptions Options() {
    quarnel::testing::HarnessOptions options;
    options.contentDir = SourceContent();
    return options;
  }
  Contexts& contexts() { return Contexts::sharedInstance(); }
  GameEntity* Bind(const std::string& path) {
    quarnel::SceneObject* object = quarnel::Objects::Instantiate(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return nullptr;
    GameEntity* entity = contexts().game->CreateEntity();
    services.view->RegisterView(entity, *object);
    return entity;
  }

  quarnel::testing::EngineHarness h;
  Services services;
};

TEST_F(ShippedEnemies, CatalogueLoadsWithEveryReferenceInPlaceAndEveryRegularType) {
  const SCREnemiesConfig& config = SCREnemiesConfig::Instance();  // its references are checked as it loads
  std::set<std::string> types;
  for (const auto& e : config.enemies) types.insert(e.type);
  for (std::string_view key : {EnemiesType::AICOMMON, EnemiesType::AISNIPER, EnemiesType::AIMELEE,
                               EnemiesType::AIMELEETELEPORT, EnemiesType::AISUICIDE})
    EXPECT_TRUE(types.contains(std::string(key))) << key;
  for (const auto& e : config.enemies) {
    const bool melee = e.type == EnemiesType::AIMELEE || e.type == EnemiesType::AIMELEETELEPORT ||
                       e.type == EnemiesType::AISUICIDE;
    EXPECT_EQ(dynamic_cast<const SCREnemyWeaponMelee*>(e.weapon.get()) != nullptr, melee) << e.assetPath;
  }
}

TEST(EnemiesCatalogueLoadTest, AMissingModelIsRefusedAtLoad) {
  quarnel::testing::EngineHarness h;
  h.WriteContent("Configs/CNFEnemiesList.json", R"({"kind": "config", "type": "SCREnemiesConfig", "fields": {
      "enemies": [{"assetPath": "Enemies/Nowhere", "type": "AiMeleeType",
                   "weapon": {"kind": "melee", "speedAttack": 1}}]}})");
  SCREnemiesConfig::SetInstance(nullptr);
  try {
    SCREnemiesConfig::Instance();
    ADD_FAILURE() << "accepted a missing model";
  } catch (const quarnel::Error& e) {
    EXPECT_NE(e.message().find("\"Enemies/Nowhere\" is not a resource"), std::string::npos) << e.message();
  }
  SCREnemiesConfig::SetInstance(nullptr);
}

TEST_F(ShippedEnemies, ModelsCarryTheirAgentWeaponAndAnimator) {
  for (const auto& e : SCREnemiesConfig::Instance().enemies) {
    SCOPED_TRACE(e.assetPath);
    GameEntity* enemy = Bind(e.assetPath);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->hasNavMeshAgent() && enemy->navMeshAgent()->agent);
    EXPECT_TRUE(enemy->hasNavMeshObstacle() && enemy->navMeshObstacle()->navObs);
    EXPECT_TRUE(enemy->hasCharacter() && enemy->character()->controller && enemy->character()->point);
    EXPECT_TRUE(enemy->hasRegisteCustomWeapon() && enemy->registeCustomWeapon()->shootPoint);
    EXPECT_EQ(enemy->view()->view->Layer(), 9);  // "Enemy"
    ASSERT_TRUE(enemy->hasAnimation() && enemy->animation()->animator);
    const quarnel::StateMachine* animator = enemy->animation()->animator->machine();
    ASSERT_NE(animator, nullptr);
    for (const char* parameter : {"Activated", "AttackState", "Death", "Melee", "Shoot"})
      EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
    const bool melee = dynamic_cast<const SCREnemyWeaponMelee*>(e.weapon.get()) != nullptr;
    EXPECT_EQ(enemy->hasMeleeAttackPoint(), melee);
    EXPECT_EQ(enemy->hasSuicideWarning(), e.type == EnemiesType::AISUICIDE);
    if (enemy->hasSuicideWarning()) {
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
    EXPECT_GT(effect->lifeTime()->time, 0) << path;
  }
  for (const char* path : {"Projectiles/EnemyBullet", "Projectiles/SniperBullet"}) {
    GameEntity* bullet = Bind(path);
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->hasBulletGener()) << path;
    EXPECT_FALSE(bullet->hasCollider() || bullet->hasLifeTime()) << path;
  }
}

}  // namespace
