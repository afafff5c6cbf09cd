/*
 * Loads combat effects and a pickup from the source tree's own content and checks that they come
 * up with the parts the game code relies on. The engine is prepared first: component types,
 * restart, a renderer without a display, then the services. After that most objects are
 * instantiated by path and registered as the view of a new entity, and the components found on
 * that entity are compared with what its systems expect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/boosters/BoosterTrigger.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/Curve.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/IdService.h"
#include "runtime/core/Services.h"
#include "runtime/effects/Electric.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

quarnel::testing::HarnessOptions SourceContent() {
  quarnel::testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  return options;
}

}  // namespace

// The booster pickup, the immunity shell, the electric bolt, the fire splash, the skill explosion and the
// crit helper bind as the play scene binds them; the wobble blueprint is there.
TEST(ShippedCombatEffects, EffectsAndPickupBind) {
  quarnel::testing::EngineHarness h(SourceContent());
  // Registration comes before the restart and before the first Instantiate, so the component types
  // are known by the time content asks for them.
  quarnel::physics::RegisterPhysicsTypes();
  quarnel::render::RegisterRenderTypes();
  quarnel::RegisterTweenTypes();
  RegisterRuntimeTypes();
  RegisterBoosterTypes();
  h.RestartEngine();
  quarnel::render::RenderWorld::Of(h.engine())
      .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
  Contexts& contexts = Contexts::sharedInstance();
  // The contexts are one shared instance for the whole process, so entities left by an earlier
  // test are cleared before the services start using them.
  contexts.Reset();
  Services services;
  services.engine = &h.engine();
  services.id = std::make_unique<IdService>(contexts);
  services.view = std::make_unique<EngineViewService>(contexts, services);

  // The pickup is checked on the scene object itself and is not bound to an entity.
  quarnel::SceneObject* pickup = quarnel::Objects::Instantiate("Boosters/BoosterPickup");
  ASSERT_NE(pickup, nullptr);
  EXPECT_NE(pickup->GetComponent<BoosterTrigger>(), nullptr);
  auto* volume = pickup->GetComponent<quarnel::physics::Collider>();
  ASSERT_NE(volume, nullptr);
  // A trigger reports overlaps without blocking movement, so characters can walk into the pickup.
  EXPECT_TRUE(volume->isTrigger);

  quarnel::SceneObject* immune = quarnel::Objects::Instantiate("Effects/EffectImmune");
  ASSERT_NE(immune, nullptr);
  GameEntity* shell = contexts.game->CreateEntity();
  services.view->RegisterView(shell, *immune);
  EXPECT_TRUE(shell->hasView());

  quarnel::SceneObject* bolt = quarnel::Objects::Instantiate("Effects/ElectricPlayer");
  ASSERT_NE(bolt, nullptr);
  GameEntity* line = contexts.game->CreateEntity();
  services.view->RegisterView(line, *bolt);
  ASSERT_TRUE(line->hasElectricGraph());
  ASSERT_NE(line->electricGraph()->electric, nullptr);
  // Both ends must be set by the content itself, because the bolt is drawn between them when the
  // engine steps below.
  EXPECT_NE(line->electricGraph()->electric->transformPointA, nullptr);
  EXPECT_NE(line->electricGraph()->electric->transformPointB, nullptr);
  // Uses EXPECT with a null return because gtest's ASSERT macros can only leave functions that
  // return void. The callers assert on the result before using it.
  auto bind = [&](const char* path) -> GameEntity* {
    quarnel::SceneObject* object = quarnel::Objects::Instantiate(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return nullptr;
    GameEntity* entity = contexts.game->CreateEntity();
    services.view->RegisterView(entity, *object);
    return entity;
  };
  // The blast lasts as long as its effect; the helper's system gives it collider and lifetime itself, so a
  // composer adding them would fail.
  ASSERT_NE(bind("Effects/FireEffect"), nullptr);
  GameEntity* blast = bind("Effects/Explosion");
  ASSERT_NE(blast, nullptr);
  EXPECT_TRUE(blast->hasLifeTime());
  EXPECT_FALSE(blast->hasCollider());
  GameEntity* helper = bind("Projectiles/Projectile_Ball_Helper");
  ASSERT_NE(helper, nullptr);
  EXPECT_TRUE(helper->hasBulletGener());
  EXPECT_FALSE(helper->hasLifeTime() || helper->hasCollider());
  // Reads the blueprint through the engine's resources and checks just that the component is
  // listed; no entity is made from it.
  EntitySaveLoader blueprints(h.engine().resources());
  const EntityTemplate* wobble = blueprints.GetTemplate("WeaponWobble");
  ASSERT_NE(wobble, nullptr);
  EXPECT_TRUE(wobble->Components.contains("WeaponSinusWobble"));
  h.Step(3);  // the bolt redraws between its ends
  EXPECT_FALSE(h.Logged(quarnel::LogType::Error, ""));
  // The shared contexts outlive this test but the engine does not, so entities that refer to its
  // scene objects are dropped while it still exists.
  contexts.Reset();
}
