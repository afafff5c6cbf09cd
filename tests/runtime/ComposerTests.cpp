// Composers that reach other entities or move their object.
#include <gtest/gtest.h>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/RenderComponents.h"
#include "runtime/core/IView.h"
#include "runtime/transform/ChildParentExtensions.h"
#include "tests/anim/CharacterAnimator.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {
// A health bar stand-in: any behaviour that listens to Health changes.
class TestHealthBar final : public quarnel::Behaviour, public IGameHealthListener {
 public:
  void OnHealth(GameEntity*, float value, float maxValue) override { fill = value / maxValue; }
  // Health values in these tests never give a negative share, so -1 means OnHealth was not called.
  float fill = -1;
};
}  // namespace

// Registers the test behaviour and writes three small templates before the scene starts. Each
// template lists in entityComposer the composer that its test exercises.
class ComposerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    // The Bar template names this type by its string, so it has to be registered before a view is
    // made from that template.
    quarnel::TypeRegistry::global().Register<TestHealthBar>("TestHealthBar");
    h.WriteContent("Test/Bar.json", R"({"kind": "template", "root": {"name": "Bar", "components": [
      {"type": "EngineView", "fields": {"entityComposer": ["#HealthViewComposer"]}},
      {"type": "TestHealthBar"},
      {"type": "HealthViewComposer", "fields": {"healthListener": "#TestHealthBar"}}]}})");
    // The CharacterController is stored disabled, so that the test can see the composer switch it
    // on.
    h.WriteContent("Test/Walker.json", R"({"kind": "template", "root": {"name": "Walker", "components": [
      {"type": "EngineView", "fields": {"entityComposer": ["#CharacterBaseController"]}},
      {"type": "CharacterController", "enabled": false},
      {"type": "CharacterBaseController", "fields": {"character": "#CharacterController", "speed": 7}}]}})");
    // The renderers listed out of child order, with one part's renderer left out of the list.
    h.WriteContent("Test/Hulk.json", R"({"kind": "template", "root": {"name": "Hulk", "components": [
      {"type": "EngineView", "fields": {"entityComposer": ["#RendererComposer"]}},
      {"type": "RendererComposer", "fields": {"mesh": ["Head#MeshRenderer", "Body#MeshRenderer"]}}],
      "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer"}]},
        {"name": "Head", "components": [{"type": "MeshRenderer"}]},
        {"name": "Gun", "components": [{"type": "MeshRenderer"}]}]}})");
    StartIn("PlayScene");
  }
};

TEST_F(ComposerTest, AHealthBarListensToTheEntityItsEntityFollows) {
  GameEntity* enemy = contexts().game->CreateEntity();
  enemy->AddHealth(50, 100);
  GameEntity* bar = contexts().game->CreateEntity();
  // Sets the link the composer has to follow: bar to enemy. It is made before the step that loads
  // the view, because the listener is attached while the view is bound.
  ChildParentExtensions::SetParentPositions(bar, enemy, {0, 2, 0});
  bar->AddLoadAsset("Test/Bar", {}, quarnel::Quaternion::identity(), nullptr);
  // The same template on an entity that follows nobody, as the counterexample.
  GameEntity* loose = RequestView("Test/Bar");
  h.Step();
  ASSERT_TRUE(bar->hasView() && loose->hasView());
  ASSERT_TRUE(enemy->hasGameHealthListener());
  EXPECT_EQ(enemy->gameHealthListener()->value->size(), 1u);  // the loose bar listens to nothing
  enemy->ReplaceHealth(25, 100);
  h.Step();
  // 25 of 100 gives 0.25. The loose bar keeps its initial -1, which shows that it was never
  // called.
  auto* listener = bar->view()->view->Go()->GetComponent<TestHealthBar>();
  EXPECT_FLOAT_EQ(listener->fill, 0.25f);
  EXPECT_FLOAT_EQ(loose->view()->view->Go()->GetComponent<TestHealthBar>()->fill, -1);
}

TEST_F(ComposerTest, ACharacterModelBecomesItsEntitysPositionSource) {
  GameEntity* entity = RequestView("Test/Walker", {2, 0, 3});
  h.Step();
  ASSERT_TRUE(entity->hasCharacter());
  auto* controller = entity->character()->controller;
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->enabled());
  EXPECT_FLOAT_EQ(entity->character()->moveSpeed, 7);
  // The template sets speed to 7 but no rotation speed, so 500 is the composer's own default.
  EXPECT_FLOAT_EQ(entity->character()->speedRotation, 500);
  EXPECT_EQ(entity->watchDirection()->dir, (quarnel::Vector2{0, 1}));
  ASSERT_TRUE(entity->hasSyncPosition());
  // Only the model's transform is moved, not the entity's position component. The next step has to
  // carry the new place over to the entity.
  controller->transform().SetPosition({4, 0, 4});
  h.Step();
  EXPECT_EQ(entity->position()->Value(), (quarnel::Vector3{4, 0, 4}));
}

TEST_F(ComposerTest, AnimationEventsAddressedToTheCatcherReachTheEntityByTheirText) {
  // The shooting and swing clips raise "Shoot", "MeleeBegin" and "MeleeEnd" for the catcher; the walk
  // raises a footstep addressed to another receiver.
  h.WriteContent("Animators/Fighter.json", quarnel::testing::kCharacterAnimator);
  h.WriteContent("Test/Fighter.json", R"({"kind": "template", "root": {"name": "Fighter", "components": [
    {"type": "EngineView", "fields": {"entityComposer": ["#AnimationEventCatch"]}},
    {"type": "Animator", "fields": {"controller": "Animators/Fighter"}},
    {"type": "AnimationEventCatch"}]}})");
  GameEntity* fighter = RequestView("Test/Fighter");
  h.Step();
  auto* animator = fighter->view()->view->Go()->GetComponent<quarnel::Animator>();
  ASSERT_NE(animator, nullptr);
  std::vector<std::string> caught;
  // Looks at the entity after each single step, because a caught event has to be picked up in the
  // frame that shows it. At most one event is recorded per frame.
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      h.Step();
      if (fighter->hasAnimCatcher()) caught.push_back(fighter->animCatcher()->catchedEvent);
    }
  };
  // Fixes how far each run gets: 60 frames add up to 1.2, 30 to 0.6 and 25 to 0.5, whatever the
  // machine's real speed.
  h.SetFrameDelta(0.02);
  animator->SetFloat("y", 1);
  run(60);  // walking
  // The message is only evaluated when the check fails, and then the list has a first item, so
  // front() is valid.
  EXPECT_TRUE(caught.empty()) << caught.front();
  animator->SetTrigger("Melee");
  run(30);
  // Compares the whole list, so a repeated event, a missing one or the wrong order fails too.
  EXPECT_EQ(caught, (std::vector<std::string>{"MeleeBegin", "MeleeEnd"}));
  caught.clear();
  // Unlike the trigger, the bool stays set and shots may repeat within the run, so only the first
  // event is compared.
  animator->SetBool("Shoot", true);
  run(25);
  ASSERT_FALSE(caught.empty());
  EXPECT_EQ(caught.front(), "Shoot");
}

TEST_F(ComposerTest, EveryBindingGetsTheListedRenderersInTheirOrder) {
  GameEntity* first = RequestView("Test/Hulk");
  h.Step();
  ASSERT_TRUE(first->hasRenderer());
  quarnel::SceneObject* object = first->view()->view->Go();
  auto renderer = [object](const char* part) {
    return object->transform().Find(part)->object().GetComponent<quarnel::render::MeshRenderer>();
  };
  // Head comes before Body as in the mesh list, although the children are stored as Body, Head,
  // Gun. Comparing with this list thus checks the order and, by its length, that Gun stays out.
  const std::vector<quarnel::render::MeshRenderer*> listed{renderer("Head"), renderer("Body")};
  ASSERT_NE(listed[0], nullptr);
  ASSERT_NE(listed[1], nullptr);
  EXPECT_EQ(*first->renderer()->meshRenderer, listed);

  // The freed object bound again hands the same renderers to its next entity.
  first->isDestroyEntity(true);
  // The destroy has to be carried out before the next request, otherwise the object is not free to
  // be used again.
  h.Step();
  GameEntity* second = RequestView("Test/Hulk");
  h.Step();
  // The same object address proves that the object was reused; with a fresh one the check below
  // would say nothing about binding twice.
  ASSERT_EQ(second->view()->view->Go(), object);
  ASSERT_TRUE(second->hasRenderer());
  // Equal to the list of two again: the second binding must neither append to the first one's
  // renderers nor lose them.
  EXPECT_EQ(*second->renderer()->meshRenderer, listed);
}
