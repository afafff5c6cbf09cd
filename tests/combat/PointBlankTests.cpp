#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ai/RegisterAi.h"
#include "combat/bullets/BulletSystems.h"
#include "combat/config/SCRWeapons.h"
#include "combat/weapon/ShootSystems.h"
#include "combat/weapon/WeaponCreationSystems.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "runtime/core/Services.h"
#include "runtime/core/SystemTree.h"
#include "runtime/lifetime/DestroySystems.h"
#include "runtime/roots/RuntimeFeatures.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

using quarnel::Quaternion;
using quarnel::Vector3;

namespace {

// The shipped ranged hero with its shipped pistol, and a shipped enemy model standing in front of it, awake;
// shots go through the real shooting, binding, moving, bullet and destroy systems, so later shots fly on
// pooled bullet objects.
class PointBlank : public ::testing::Test {
 protected:
  PointBlank() : h(Options()) {
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    RegisterAiTypes();
    h.RestartEngine();
    quarnel::render::RenderWorld::Of(h.engine())
        .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
    contexts().Reset();
    services.engine = &h.engine();
    services.id = std::make_unique<IdService>(contexts());
    services.view = std::make_unique<EngineViewService>(contexts(), services);
    services.pool = std::make_unique<PoolService>(contexts(), *services.engine);
    services.pool->InitPool();
    services.physics = std::make_unique<EnginePhysicsService>(contexts(), *services.engine);

    update.Add(std::make_shared<WeaponShootSystem>(contexts(), services));
    update.Add(std::make_shared<WeaponRegisterBulletsSystem>(contexts()));
    update.Add(std::make_shared<WeaponShootDir>(contexts()));
    update.Add(std::make_shared<TransformFeature>(contexts()));
    update.Add(std::make_shared<AfterUpdateFeature>(contexts(), services));
    update.Add(std::make_shared<DestroyEntitySystem>(contexts()));
    fixed.Add(std::make_shared<CheckCollisionSystem>(contexts(), services));
    fixed.Add(std::make_shared<StraightTransformSystem>(contexts()));
    fixed.Add(std::make_shared<BulletCollisionSystem>(contexts(), services));
  }
  ~PointBlank() override {
    update.DeactivateReactiveSystems();
    fixed.DeactivateReactiveSystems();
    contexts().Reset();
  }

  static quarnel::testing::HarnessOptions Options() {
    quarnel::testing::HarnessOptions options;
    options.contentDir = quarnel::testing::SourceDir() / "content";
    return options;
  }
  static Contexts& contexts() { return Contexts::sharedInstance(); }
  GameEntity* Bind(const std::string& path, Vector3 position, Vector3 forward) {
    quarnel::SceneObject* object = quarnel::Objects::Instantiate(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return nullptr;
    object->transform().SetPositionAndRotation(position, Quaternion::LookRotation(forward));
    GameEntity* entity = contexts().game->CreateEntity();
    services.view->RegisterView(entity, *object);
    return entity;
  }
  // The hero's first catalogue weapon in its hand, as the player's weapon is made.
  GameEntity* Arm(GameEntity* hero) {
    const auto catalogue = SCRWeapons::Parse(
        quarnel::testing::ReadSourceFile("content/Configs/CNFWeapons.json"), "Configs/CNFWeapons");
    const SCRWeapon& pistol = *catalogue->_weapons.at(0).weapons.at(0);
    GameEntity* weapon = contexts().game->CreateEntity();
    weapon->AddEntityOwner(hero->id()->value);
    pistol.SetEntityWeapon(weapon, 1, 0, 0, 0);
    weapon->AddId(services.id->GetNextId());
    quarnel::Transform* hand = hero->weaponHolder()->holder;
    weapon->AddLoadAsset("Weapons/" + pistol.objPath, hand->position(), hand->rotation(), hand);
    hero->AddWeaponChoosen(weapon->id()->value);
    Pass();
    return weapon;
  }
  void Pass() {
    update.Execute();
    update.Cleanup();
  }
  // One physics step, the transforms synced first as the engine does at the start of each.
  void FixedStep() {
    quarnel::physics::Physics::current().SyncTransforms();
    fixed.Execute();
    fixed.Cleanup();
  }
  // The damage requests made so far against `target`; all requests are consumed.
  int RequestsAgainst(GameEntity* target) {
    int count = 0;
    for (GameEntity* r : contexts().game->GetGroup(GameMatcher::SetDamage()).GetEntities(found)) {
      count += r->setDamage()->entity.get() == target;
      r->Destroy();
    }
    return count;
  }
  int LiveBullets() {
    return static_cast<int>(
        contexts()
            .game->GetGroup(quarnel::ecs::AllOf(GameMatcher::Bullet()).NoneOf(GameMatcher::DestroyEntity()))
            .GetEntities(found)
            .size());
  }
  // Fires one shot and plays frames of one physics step and one pass until its bullet is gone; the number
  // of requests it made against `target`, -1 when the shot made no bullet or the bullet never stopped.
  int ShotHits(GameEntity* weapon, GameEntity* target) {
    weapon->isCharacterShoot(true);
    Pass();
    weapon->isCharacterShoot(false);
    if (LiveBullets() != 1) return -1;
    int hits = 0;
    for (int frame = 0; frame < 30 && LiveBullets() > 0; ++frame) {
      FixedStep();
      hits += RequestsAgainst(target);
      Pass();
    }
    return LiveBullets() == 0 ? hits : -1;
  }

  quarnel::testing::EngineHarness h;
  Services services;
  SystemTree update{"Update"};
  SystemTree fixed{"Fixed Update"};
  std::vector<GameEntity*> found;
};

struct Placement {
  const char* model;
  float distance;
};

void PrintTo(const Placement& p, std::ostream* out) {
  *out << p.model << " " << p.distance << " units ahead";
}

class PointBlankShot : public PointBlank, public ::testing::WithParamInterface<Placement> {};

// From overlapping the muzzle to four units away, every bullet fired straight at an enemy hits it, and
// hits it once.
TEST_P(PointBlankShot, EveryBulletHitsTheEnemyInFront) {
  const auto [model, distance] = GetParam();
  GameEntity* hero = Bind("Player/HeroRanged", {0, 0, 0}, {0, 0, 1});
  GameEntity* enemy = Bind(model, {0, 0, distance}, {0, 0, -1});
  ASSERT_TRUE(hero && enemy);
  ASSERT_TRUE(hero->hasWeaponHolder());
  enemy->AddHealth(45, 45);
  enemy->AddAI(0, {}, 0);
  enemy->isAIActivated(true);
  GameEntity* weapon = Arm(hero);
  ASSERT_TRUE(weapon->hasView() && weapon->hasWeaponShootPoint());
  for (int shot = 0; shot < 3; ++shot) EXPECT_EQ(ShotHits(weapon, enemy), 1) << "shot " << shot;
}

std::vector<Placement> Placements() {
  std::vector<Placement> all;
  for (const char* model : {"Enemies/Melee", "Enemies/Common"})
    for (const float distance : {0.6f, 1.0f, 1.2f, 1.5f, 1.8f, 2.0f, 2.3f, 2.6f, 3.0f, 3.5f, 4.0f})
      all.push_back({model, distance});
  return all;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(OverlappingToFourUnits, PointBlankShot, ::testing::ValuesIn(Placements()),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           const std::string model = info.param.model;
                           return model.substr(model.find('/') + 1) + "At" +
                                  std::to_string(static_cast<int>(info.param.distance * 10)) + "Tenths";
                         });
