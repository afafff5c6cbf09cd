#include <algorithm>
#include <memory>

#include "combat/camera/ViewSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "runtime/core/IView.h"
#include "runtime/effects/Electric.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector3;
using quarnel::render::Material;
using quarnel::render::MeshRenderer;

namespace {
constexpr const char* kKeyword = "_ADDCOLOR";
constexpr const char* kProperty = "_AddColorValue";
}  // namespace

class FlashTest : public CombatFixture {
 protected:
  FlashTest() : shared(quarnel::render::FindShader("Quarnel/Lit")) {}

  // A character with two renderers on its object that share one material.
  GameEntity* Flashable(Vector3 at) {
    GameEntity* character = Character(at, "Enemy", 100, true);
    auto renderers = std::make_shared<std::vector<MeshRenderer*>>();
    for (int i = 0; i < 2; ++i) {
      quarnel::SceneObject& part =
          quarnel::Objects::Create("Part", &character->view()->view->Go()->transform());
      auto& renderer = part.AddComponent<MeshRenderer>();
      renderer.setSharedMaterial(&shared);
      renderers->push_back(&renderer);
    }
    character->AddRenderer(renderers);
    return character;
  }

  void Hit(GameEntity* target) {
    game().CreateEntity()->AddSetDamage(target, 5);
    Step(pass);
  }

  static float Red(MeshRenderer* renderer) { return renderer->material()->GetColor(kProperty).r; }

  Material shared;
  SystemTree pass{"View"};
};

// 0.1 s to white, 0.1 s back to black, the keyword on for the flash only and never on the shared material;
// a hit 0.05 s into a flash starts it over from the colour the materials have then.
TEST_F(FlashTest, FlashGoesWhiteThenBlackAndRestartsFromTheCurrentColour) {
  pass.Add(std::make_shared<DamageAnimSystem>(contexts()));
  GameEntity* target = Flashable({0, 0, 0});
  MeshRenderer* first = (*target->renderer()->meshRenderer)[0];
  MeshRenderer* second = (*target->renderer()->meshRenderer)[1];
  h.SetFrameDelta(0.025);

  Hit(target);
  ASSERT_TRUE(target->hasDamageTweener());
  for (MeshRenderer* r : {first, second}) EXPECT_TRUE(r->material()->IsKeywordEnabled(kKeyword));
  EXPECT_FALSE(shared.IsKeywordEnabled(kKeyword));
  h.Step(2);
  EXPECT_NEAR(Red(first), 0.5f, 0.01f);
  EXPECT_NEAR(Red(second), 0.5f, 0.01f);
  h.Step(2);
  EXPECT_NEAR(Red(first), 1.0f, 0.01f);
  h.Step(4);
  EXPECT_NEAR(Red(first), 0.0f, 0.01f);
  EXPECT_FALSE(first->material()->IsKeywordEnabled(kKeyword));
  EXPECT_FALSE(second->material()->IsKeywordEnabled(kKeyword));

  Hit(target);
  std::shared_ptr<quarnel::Sequence> before = target->damageTweener()->tween;
  h.Step(2);  // grey
  Hit(target);
  EXPECT_EQ(target->damageTweener()->tween, before);  // the character's own flash, played again
  h.Step(2);                                          // half way from grey to white
  EXPECT_NEAR(Red(first), 0.75f, 0.01f);
  h.Step(6);
  EXPECT_NEAR(Red(first), 0.0f, 0.01f);
  EXPECT_FALSE(first->material()->IsKeywordEnabled(kKeyword));
}

// Hit again at any moment of its flash or after it, a character flashes as at a first hit from the colour its
// materials have then: to white by 0.1 s, back to black by 0.2 s, the keyword on until the end only.
TEST_F(FlashTest, AHitAtAnyMomentStartsTheFlashOverFromTheCurrentColour) {
  pass.Add(std::make_shared<DamageAnimSystem>(contexts()));
  GameEntity* target = Flashable({0, 0, 0});
  MeshRenderer* first = (*target->renderer()->meshRenderer)[0];
  h.SetFrameDelta(0.025);
  for (const int framesBefore : {0, 1, 3, 4, 6, 8, 12}) {
    SCOPED_TRACE(framesBefore);
    Hit(target);
    h.Step(framesBefore);
    const float from = Red(first);
    Hit(target);
    for (int frame = 1; frame <= 10; ++frame) {
      h.Step();
      const float t = 0.025f * static_cast<float>(frame);
      const float expected = t <= 0.1f ? from + (1 - from) * t / 0.1f : std::max(0.0f, 1 - (t - 0.1f) / 0.1f);
      EXPECT_NEAR(Red(first), expected, 0.01f) << "frame " << frame;
      EXPECT_EQ(first->material()->IsKeywordEnabled(kKeyword), frame < 8) << "frame " << frame;
    }
    h.Step(2);
  }
}

// However many hits land, and however close together, a character has one flash: no tween and no owner
// entity is added after its first one, and the flash ends with the character or with its object.
TEST_F(FlashTest, ManyHitsKeepOneFlashThatEndsWithTheCharacter) {
  pass.Add(std::make_shared<DamageAnimSystem>(contexts()));
  h.SetFrameDelta(0.025);
  for (const bool objectGoes : {false, true}) {
    SCOPED_TRACE(objectGoes);
    GameEntity* target = Flashable({0, 0, 0});
    Hit(target);
    h.Step();  // the manager keeps top-level tweens only
    const std::shared_ptr<quarnel::Sequence> flash = target->damageTweener()->tween;
    const std::size_t tweens = quarnel::TweenManager::global().count();
    const int owners = game().GetGroup(GameMatcher::TweenObj()).count();
    for (int hit = 0; hit < 60; ++hit) {
      Hit(target);
      EXPECT_EQ(quarnel::TweenManager::global().count(), tweens) << "hit " << hit;
      EXPECT_EQ(game().GetGroup(GameMatcher::TweenObj()).count(), owners) << "hit " << hit;
      h.Step(hit % 5 * 3);
    }
    EXPECT_EQ(target->damageTweener()->tween, flash);
    if (objectGoes)
      quarnel::Objects::Destroy(*target->view()->view->Go());
    else
      target->Destroy();
    h.Step(2);
    EXPECT_FALSE(flash->IsActive());
    EXPECT_EQ(quarnel::TweenManager::global().count(), 0u);
  }
}

// Requests against targets without renderers, or already gone, make no flash.
TEST_F(FlashTest, NoRenderersNoFlash) {
  pass.Add(std::make_shared<DamageAnimSystem>(contexts()));
  GameEntity* bare = Character({0, 0, 0}, "Enemy", 100, true);
  GameEntity* empty = Character({2, 0, 0}, "Enemy", 100, true);
  empty->AddRenderer(std::make_shared<std::vector<MeshRenderer*>>());
  GameEntity* gone = Flashable({4, 0, 0});
  GameEntity* request = game().CreateEntity();
  request->AddSetDamage(gone, 5);
  gone->Destroy();
  Hit(bare);
  Hit(empty);
  EXPECT_FALSE(bare->hasDamageTweener());
  EXPECT_FALSE(empty->hasDamageTweener());
  EXPECT_EQ(game().GetGroup(GameMatcher::TweenObj()).count(), 0);
}

// Each lightning line keeps its two end points on the transforms it joins.
TEST_F(FlashTest, LightningEndsFollowTheirTransforms) {
  pass.Add(std::make_shared<LineFollowSystem>(contexts()));
  quarnel::SceneObject& effect = quarnel::Objects::Create("Lightning");
  auto& electric = effect.AddComponent<Electric>();
  electric.transformPointA = &quarnel::Objects::Create("A", &effect.transform()).transform();
  electric.transformPointB = &quarnel::Objects::Create("B", &effect.transform()).transform();
  quarnel::SceneObject& from = quarnel::Objects::Create("From");
  quarnel::SceneObject& to = quarnel::Objects::Create("To");
  GameEntity* line = game().CreateEntity();
  line->AddElectricGraph(&electric);
  line->AddLine(&from.transform(), &to.transform());

  from.transform().SetPosition({1, 2, 3});
  to.transform().SetPosition({-4, 0, 6});
  Step(pass);
  EXPECT_EQ(electric.transformPointA->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(electric.transformPointB->position(), (Vector3{-4, 0, 6}));
  from.transform().SetPosition({0, 1, 0});
  Step(pass);
  EXPECT_EQ(electric.transformPointA->position(), (Vector3{0, 1, 0}));
}

// The culling group over the enemies, seen by a camera at the origin looking along +z.
class CullTest : public CombatFixture {
 protected:
  CullTest() {
    quarnel::SceneObject& eye = quarnel::Objects::Create("Main Camera");
    camera = &eye.AddComponent<quarnel::render::CameraComponent>();
    GameEntity* follow = game().CreateEntity();
    follow->AddCamera(camera);
    follow->AddVirtualCamera(nullptr, nullptr);
    cull = std::make_shared<CullCharactersSystem>(contexts());
    pass.Add(cull);
  }

  // The frame's culling as the render phase runs it.
  void Evaluate() {
    camera->camera();
    cull->cullingGroup()->evaluate();
  }

  quarnel::render::CameraComponent* camera = nullptr;
  std::shared_ptr<CullCharactersSystem> cull;
  SystemTree pass{"View"};
};

// Sleeping enemies are off at each rebuild and on only while in view; awake ones are never touched.
TEST_F(CullTest, SleepingEnemiesAreOnOnlyInView) {
  GameEntity* seen = Character({0, 0, 30}, "Enemy", 10, true, false);
  GameEntity* behind = Character({0, 0, -100}, "Enemy", 10, true, false);
  GameEntity* awake = Character({0, 0, -100}, "Enemy", 10, true, true);
  Step(pass);
  EXPECT_TRUE(seen->isDisable());
  EXPECT_TRUE(behind->isDisable());
  EXPECT_FALSE(awake->isDisable());

  Evaluate();
  EXPECT_FALSE(seen->isDisable());
  EXPECT_TRUE(behind->isDisable());
  EXPECT_FALSE(awake->isDisable());

  camera->object().transform().SetPositionAndRotation({0, 0, 0}, quarnel::Quaternion::Euler(0, 180, 0));
  Evaluate();
  EXPECT_TRUE(seen->isDisable());
  EXPECT_FALSE(behind->isDisable());

  behind->isAIActivated(true);  // waking is the AI's, and from then on culling leaves it alone
  behind->isDisable(false);
  camera->object().transform().SetPositionAndRotation({0, 0, 0}, quarnel::Quaternion::identity());
  Evaluate();
  EXPECT_FALSE(behind->isDisable());
  EXPECT_FALSE(seen->isDisable());
}

// A rebuild switches every sleeping enemy off again and the visible ones report afresh; a report names
// the enemy its sphere was made for, even after the group's list has changed since.
TEST_F(CullTest, ReportsNameTheEnemyOfTheSphereAfterTheListChanged) {
  GameEntity* behind = Character({0, 0, -100}, "Enemy", 10, true, false);
  GameEntity* seen = Character({0, 0, 30}, "Enemy", 10, true, false);
  Step(pass);
  Evaluate();
  ASSERT_FALSE(seen->isDisable());

  GameEntity* later = Character({0, 0, -200}, "Enemy", 10, true, false);
  Step(pass);  // rebuilt: every sleeping enemy off, states reset
  EXPECT_TRUE(seen->isDisable());
  behind->Destroy();  // the group's list shifts before the next report
  Evaluate();
  EXPECT_FALSE(seen->isDisable());
  EXPECT_TRUE(later->isDisable());

  pass.TearDown();
  EXPECT_EQ(cull->cullingGroup(), nullptr);
}
