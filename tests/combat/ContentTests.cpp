#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/camera/ViewSystems.h"
#include "combat/config/SCRWeapons.h"
#include "combat/melee/MeleeFeature.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "runtime/core/Services.h"
#include "runtime/core/SystemTree.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

std::filesystem::path SourceContent() {
  return quarnel::testing::SourceDir() / "content";
}

// The shipped combat models, bound as the play scene binds them.
class ShippedModels : public ::testing::Test {
 protected:
  ShippedModels() : h(Options()) {
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    h.RestartEngine();
    quarnel::render::RenderWorld::Of(h.engine())
        .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
    contexts().Reset();
    services.engine = &h.engine();
    services.id = std::make_unique<IdService>(contexts());
    services.view = std::make_unique<EngineViewService>(contexts(), services);
  }
  ~ShippedModels() override { contexts().Reset(); }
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

}  // namespace

TEST_F(ShippedModels, HeroesCarryTheCharacterParts) {
  for (const char* path : {"Player/HeroRanged", "Player/HeroMelee"}) {
    SCOPED_TRACE(path);
    GameEntity* hero = Bind(path);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->hasCharacter() && hero->character()->controller);
    EXPECT_TRUE(hero->hasAnimation() && hero->animation()->animator);
    EXPECT_TRUE(hero->hasAnimationMove());
    ASSERT_TRUE(hero->hasWeaponHolder());
    EXPECT_NE(hero->weaponHolder()->holder, nullptr);
    ASSERT_TRUE(hero->hasRenderer());
    EXPECT_GE(hero->renderer()->meshRenderer->size(), 4u);
    EXPECT_EQ(hero->view()->view->Layer(), 8);  // "Player"
  }
  EXPECT_TRUE(Bind("Player/HeroMelee")->hasMeleeAttackPoint());
}

// Once its hit flash is over, a shipped character's renderers look as their shared materials again, so they
// draw in one batch with every character of the kind that was not hit.
TEST_F(ShippedModels, CharactersLookAsTheirSharedMaterialsOnceAFlashIsOver) {
  SystemTree pass{"View"};
  pass.Add(std::make_shared<DamageAnimSystem>(contexts()));
  h.SetFrameDelta(0.05);
  for (const char* path : {"Enemies/Common", "Enemies/Melee", "Enemies/Sniper", "Enemies/Suicide",
                           "Enemies/Teleport", "Player/HeroRanged", "Player/HeroMelee"}) {
    // Its renderers as the view binds them, without the rest of the character.
    quarnel::SceneObject* object = quarnel::Objects::Instantiate(path);
    ASSERT_NE(object, nullptr) << path;
    auto renderers = std::make_shared<std::vector<quarnel::render::MeshRenderer*>>();
    object->GetComponentsInChildren(*renderers);
    GameEntity* character = contexts().game->CreateEntity();
    character->AddRenderer(renderers);
    contexts().game->CreateEntity()->AddSetDamage(character, 5);
    pass.Execute();
    pass.Cleanup();
    h.Step(10);  // half a second: the flash is over
    int flashed = 0;
    for (const quarnel::render::MeshRenderer* r : *character->renderer()->meshRenderer) {
      if (!r || !r->sharedMaterial) continue;
      flashed += r->drawnMaterial() != r->sharedMaterial;
      EXPECT_EQ(r->drawnMaterial()->lookHash(), r->sharedMaterial->lookHash())
          << path << ": " << r->object().name();
    }
    EXPECT_GT(flashed, 0) << path;
  }
}

TEST_F(ShippedModels, WeaponsBulletsAndEffects) {
  // Every model the shipped catalogue names, judged by the kind of its entry.
  const auto catalogue = SCRWeapons::Parse(
      quarnel::testing::ReadSourceFile("content/Configs/CNFWeapons.json"), "Configs/CNFWeapons");
  for (const auto& pack : catalogue->_weapons) {
    for (const auto& entry : pack.weapons) {
      const std::string path = "Weapons/" + entry->objPath;
      GameEntity* weapon = Bind(path);
      ASSERT_NE(weapon, nullptr);
      EXPECT_TRUE(weapon->hasWeaponShootPoint() && weapon->weaponShootPoint()->shootPoint) << path;
      EXPECT_TRUE(weapon->hasWeaponCooldown()) << path;
      // Melee blades carry a swing trail that stays dark until a swing goes live; guns flash at the muzzle.
      const bool melee = entry->IsMelee();
      EXPECT_EQ(weapon->hasMeleeTrail() && weapon->meleeTrail()->trail, melee) << path;
      if (melee && weapon->hasMeleeTrail()) {
        EXPECT_FALSE(weapon->meleeTrail()->trail->emitting) << path;
      }
      EXPECT_EQ(weapon->hasWeaponEffect(), !melee) << path;
    }
  }
  for (const char* path :
       {"Bullets/PlayerBullet", "Bullets/PlayerHeavyBullet", "Bullets/PlayerEnergyBullet"}) {
    GameEntity* bullet = Bind(path);
    ASSERT_NE(bullet, nullptr);
    ASSERT_TRUE(bullet->hasBulletGener()) << path;
    // The shot gives Collider, Time and LifeTime itself: a composer adding them again would fail.
    EXPECT_FALSE(bullet->hasCollider() || bullet->hasLifeTime() || bullet->hasTime()) << path;
    EXPECT_NE(quarnel::Objects::Instantiate(bullet->bulletGener()->hit), nullptr) << path;
  }
  for (const char* path : {"Effects/MuzzleFlash", "Effects/MuzzleFlashHeavy", "Effects/MuzzleFlashEnergy"}) {
    GameEntity* effect = Bind(path);
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->lifeTime()->time, 0) << path;
  }
}

// The shipped melee hero swings through its own animator: the swing clip's events open and close the
// window, the sword's trail glows while it is open, and an enemy in reach is struck once for the swing.
TEST_F(ShippedModels, TheMeleeHeroSwingsThroughItsAnimator) {
  services.physics = std::make_unique<EnginePhysicsService>(contexts(), *services.engine);
  GameEntity* hero = Bind("Player/HeroMelee");
  GameEntity* weapon = Bind("Weapons/Sword");
  ASSERT_TRUE(hero && weapon);
  weapon->AddMeleeWeapon(20, 1, 0, 2);
  weapon->ReplaceWeaponCooldown(0);
  weapon->AddEntityOwner(hero->id()->value);
  hero->AddWeaponChoosen(weapon->id()->value);
  quarnel::SceneObject& enemy = quarnel::Objects::Create("Enemy");
  enemy.SetLayer(9);
  enemy.AddComponent<EngineView>();
  enemy.transform().SetPosition({0, 0, 1});
  enemy.AddComponent<quarnel::physics::CapsuleCollider>().center = {0, 1, 0};
  GameEntity* target = contexts().game->CreateEntity();
  services.view->RegisterView(target, enemy);
  target->AddHealth(100, 100);
  quarnel::physics::Physics::current().SyncTransforms();

  MeleeFeature melee(contexts(), services);
  std::vector<GameEntity*> requests;
  bool wasLive = false, trailLit = false;
  int struck = 0;
  h.SetFrameDelta(0.02);
  hero->isMeleeCheck(true);
  for (int frame = 0; frame < 90; ++frame) {
    melee.Execute();
    wasLive = wasLive || hero->hasMeleeAttack();
    trailLit = trailLit || (hero->hasMeleeAttack() && weapon->meleeTrail()->trail->emitting);
    for (GameEntity* r : contexts().game->GetGroup(GameMatcher::SetDamage()).GetEntities(requests)) {
      struck += r->setDamage()->entity.get() == target;
      r->Destroy();
    }
    melee.Cleanup();
    if (hero->hasAnimCatcher()) hero->RemoveAnimCatcher();  // the runtime's cleanup of caught events
    h.Step();
  }
  EXPECT_TRUE(wasLive);
  EXPECT_TRUE(trailLit);
  EXPECT_FALSE(hero->hasMeleeAttack());
  EXPECT_FALSE(weapon->meleeTrail()->trail->emitting);
  EXPECT_EQ(struck, 1);
}
