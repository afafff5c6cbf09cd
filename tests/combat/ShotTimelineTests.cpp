#include "combat/RegisterCombat.h"
#include "combat/input/StickMath.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/view/EngineView.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector2;
using quarnel::Vector3;

namespace {

class IdentityControlls final : public IControllsService {
 public:
  Vector2 GetControlls(Vector2 axis) override { return axis; }
};

// Stands for "AfterUpdate": binds every requested object at the end of the pass (bullet objects carry the
// impact composer).
class BindRequestedViews final : public quarnel::ecs::IExecuteSystem {
 public:
  BindRequestedViews(Contexts& contexts, Services& services)
      : _services(services), _group(contexts.game->GetGroup(GameMatcher::LoadAsset())) {}
  void Execute() override {
    for (GameEntity* e : _group.GetEntities(_buffer)) {
      if (e->hasView()) continue;
      quarnel::SceneObject& object = quarnel::Objects::Create(e->loadAsset()->asset);
      object.transform().SetPositionAndRotation(e->loadAsset()->position, e->loadAsset()->rotation);
      object.AddComponent<EngineView>();
      _services.view->RegisterView(e, object);
      if (e->loadAsset()->asset.starts_with("Bullets/")) e->AddBulletGener("Effects/Impact");
    }
  }

 private:
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

class ShotTimeline : public CombatFixture {
 protected:
  ShotTimeline() {
    services.controlls = std::make_unique<IdentityControlls>();
    RegisterCombat(registry);
    for (const char* name : {"InputFeature", "CharacterFeature", "WeaponFeature", "ModificatorFeature"})
      update.Add(registry.Make(name, "combat", contexts(), services));
    update.Add(std::make_shared<BindRequestedViews>(contexts(), services));
    for (const char* name :
         {"CheckCollisionSystem", "StraightTransformSystem", "BulletCollisionSystem", "BulletHitGenerSystem"})
      fixed.Add(registry.Make(name, "combat", contexts(), services));

    player = Character({0, 0, 0}, "Player", 100);
    player->isPlayer(true);
    player->AddCharacterTarget(-1);
    quarnel::SceneObject& muzzle = quarnel::Objects::Create("Muzzle");
    muzzle.transform().SetPosition({0, 1, 0.5f});
    weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddEntityOwner(player->id()->value);
    weapon->AddWeapon(25, "Bullets/PlayerBullet", 1, 0, 20, 4, 0, 2);
    weapon->AddWeaponCooldown(0);
    weapon->AddWeaponShootPoint(&muzzle.transform(), &player->view()->view->Go()->transform());
    player->AddWeaponChoosen(weapon->id()->value);
    enemy = Character({0, 0, 2.9f}, "Enemy", 20, true);
  }

  // One frame: its fixed steps, then the input and the play pass.
  void Frame(int fixedSteps, bool aimTouched = true) {
    for (int i = 0; i < fixedSteps; ++i) Step(fixed);
    WriteStickInputs(*contexts().input, {0, 0}, {0, 0}, aimTouched);
    Step(update);
  }
  std::vector<GameEntity*> With(const quarnel::ecs::Matcher& matcher) {
    std::vector<GameEntity*> found;
    return game().GetGroup(matcher).GetEntities(found);
  }

  GameRegistry registry;
  SystemTree update{"Update"};
  SystemTree fixed{"Fixed Update"};
  GameEntity* player = nullptr;
  GameEntity* weapon = nullptr;
  GameEntity* enemy = nullptr;
};

}  // namespace

// A shot in pass F0 is first cast and moved in a fixed step of a later frame; its hit makes a request that
// the next pass resolves in "Modificators"; the target is marked dead in the pass after that.
TEST_F(ShotTimeline, FromTheStickToTheDeath) {
  Frame(0);  // F0: the touched aim stick shoots
  auto bullets = With(GameMatcher::Bullet());
  ASSERT_EQ(bullets.size(), 1u);
  GameEntity* bullet = bullets[0];
  EXPECT_TRUE(bullet->hasView());
  EXPECT_FALSE(player->isPrepareShoot());
  EXPECT_NEAR(bullet->position()->Value().z, 0.5f, 1e-5f);

  Frame(0, false);  // no fixed step: the bullet neither moves nor hits
  EXPECT_NEAR(bullet->position()->Value().z, 0.5f, 1e-5f);
  EXPECT_TRUE(With(GameMatcher::SetDamage()).empty());

  Frame(2, false);  // two steps, nothing in reach yet
  EXPECT_NEAR(bullet->position()->Value().z, 1.5f, 1e-4f);
  EXPECT_TRUE(With(GameMatcher::SetDamage()).empty());

  Step(fixed);  // the hit: a request, the bullet stopped, no impact effect on a character
  auto requests = With(GameMatcher::SetDamage());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(bullet->isDisable() && bullet->isDestroyEntity());
  Step(fixed);  // a second step of the same frame does nothing more
  EXPECT_EQ(With(GameMatcher::SetDamage()).size(), 1u);
  for (GameEntity* e : With(GameMatcher::LoadAsset())) EXPECT_NE(e->loadAsset()->asset, "Effects/Impact");
  EXPECT_FLOAT_EQ(enemy->health()->value, 20);

  Frame(0, false);  // resolved in this pass, not dead yet
  EXPECT_FLOAT_EQ(enemy->health()->value, 0);
  EXPECT_TRUE(requests[0]->isDestroyEntity());
  EXPECT_FALSE(enemy->hasDead());

  Frame(0, false);  // the "Character" feature of the next pass marks the death
  ASSERT_TRUE(enemy->hasDead());
  EXPECT_EQ(enemy->dead()->typeDeath, 0);
}
