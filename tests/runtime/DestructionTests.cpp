// Staged destruction, switching off and on, and life times.
#include <gtest/gtest.h>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Time.h"
#include "platform/tween/Sequence.h"
#include "runtime/core/IView.h"
#include "runtime/transform/ChildParentExtensions.h"
#include "tests/runtime/RuntimeFixture.h"

// Drives whole frames through the runtime fixture and checks when an entity and its scene object
// go away. Tests set a flag or component on an entity, step the harness, then read the object's
// active state and the entity's enabled state. Time runs at 60 steps a second, so step counts
// stand for game time, and the static time scale can hold that time still. Entity pointers are
// still read after destruction, as isEnabled() is how a test sees that the entity is gone.
class DestructionTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    // The view's entityComposer names the ParticleComposer, whose main is the particle system:
    // that chain gives this template a delay of 1.5 s, or 90 steps, where Test/Plain has none.
    h.WriteContent("Test/Smoke.json", R"({"kind": "template", "root": {"name": "Smoke", "components": [
      {"type": "EngineView", "fields": {"entityComposer": ["#ParticleComposer"]}},
      {"type": "ParticleSystem", "fields": {"main": {"startLifetime": 1.5}}},
      {"type": "ParticleComposer", "fields": {"main": "#ParticleSystem"}}]}})");
    StartIn("PlayScene");
  }
  // A bound entity, one frame after its request.
  GameEntity* Bound(const std::string& path) {
    GameEntity* entity = RequestView(path);
    h.Step();
    EXPECT_TRUE(entity->hasView());
    return entity;
  }
  // Needs a bound entity, since view() is followed without a check; fetch the object before
  // destroying its entity.
  static quarnel::SceneObject* ObjectOf(GameEntity* e) { return e->view()->view->Go(); }
};

TEST_F(DestructionTest, WithoutDelayTheObjectGoesOffAndTheEntityIsGoneInTheSameFrame) {
  GameEntity* entity = Bound("Test/Plain");
  quarnel::SceneObject* object = ObjectOf(entity);
  object->LinkEntity(entity);
  entity->isDestroyEntity(true);  // before "Update" runs, as a system of "Arena" would
  h.Step();
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(entity->isEnabled());
  EXPECT_FALSE(object->hasEntityLink());
}

TEST_F(DestructionTest, ADelayAsksForGameTimeOnly) {
  GameEntity* entity = Bound("Test/Smoke");
  quarnel::SceneObject* object = ObjectOf(entity);
  entity->isDestroyEntity(true);
  h.Step();
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(entity->isEnabled());
  quarnel::Time::SetTimeScale(0);
  h.Step(120);  // paused: the delay stands still
  EXPECT_TRUE(object->activeSelf());
  quarnel::Time::SetTimeScale(1);
  h.Step(80);  // 1.33 s more
  EXPECT_TRUE(object->activeSelf());
  // 80 + 12 steps since the pause make 1.53 s, past the 1.5 s delay, while 80 alone, even with the
  // step before the pause, make only 1.35 s.
  h.Step(12);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(entity->isEnabled());
}

TEST_F(DestructionTest, AtTimeScaleZeroAZeroDelayDestroyStillCompletes) {
  GameEntity* entity = Bound("Test/Plain");
  quarnel::Time::SetTimeScale(0);
  // With the time scale at 0 no game time passes, so a zero delay has to count as over without
  // waiting for a positive time step.
  entity->isDestroyEntity(true);
  h.Step();
  quarnel::Time::SetTimeScale(1);
  EXPECT_FALSE(entity->isEnabled());
}

TEST_F(DestructionTest, ClearingDisableDuringADelayKeepsTheObjectOn) {
  GameEntity* entity = Bound("Test/Smoke");
  quarnel::SceneObject* object = ObjectOf(entity);
  entity->isDisable(true);
  h.Step(10);
  EXPECT_TRUE(entity->hasDisableDelay());
  entity->isDisable(false);
  // 120 steps are 2 s, longer than the whole delay, so a countdown that had survived the clearing
  // would have switched the object off by now.
  h.Step(120);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FALSE(entity->hasDisableDelay());
  EXPECT_FALSE(entity->isFullDisable());
  // Hidden without a delay, then shown again.
  GameEntity* plain = Bound("Test/Plain");
  plain->isDisable(true);
  h.Step();
  EXPECT_FALSE(ObjectOf(plain)->activeSelf());
  EXPECT_TRUE(plain->isEnabled());
  plain->isDisable(false);
  h.Step();
  EXPECT_TRUE(ObjectOf(plain)->activeSelf());
}

TEST_F(DestructionTest, DisabledAgainWhileADelayRunsRestartsTheDelay) {
  GameEntity* entity = Bound("Test/Smoke");
  entity->isDisable(true);
  h.Step(60);  // 1 s of the 1.5 s
  entity->isDisable(false);
  entity->isDisable(true);  // both changes reach the system in one pass
  // After these steps 2 s have passed since the first disable but only 1 s since the second: the
  // object being on shows that the count began again. The next 40 bring it to 1.67 s.
  h.Step(60);
  EXPECT_TRUE(ObjectOf(entity)->activeSelf());
  h.Step(40);
  EXPECT_FALSE(ObjectOf(entity)->activeSelf());
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, "DisableDelay"));
}

TEST_F(DestructionTest, ADestroyedParentLeavesItsFollowersWhereTheyAre) {
  GameEntity* parent = Bound("Test/Plain");
  GameEntity* child = Bound("Test/Plain");
  parent->ReplacePosition({4, 0, 4});
  ChildParentExtensions::SetParentPositions(child, parent, {0, 1, 0});
  h.Step();
  EXPECT_EQ(child->position()->Value(), (quarnel::Vector3{4, 1, 4}));
  parent->isDestroyEntity(true);
  h.Step();
  EXPECT_FALSE(parent->isEnabled());
  ASSERT_TRUE(child->isEnabled());
  // The child keeps its followObj component; only the reference inside it goes dead, so code that
  // follows has to test alive() first.
  EXPECT_FALSE(child->followObj()->followObj.alive());
  EXPECT_EQ(child->position()->Value(), (quarnel::Vector3{4, 1, 4}));
  EXPECT_TRUE(ObjectOf(child)->activeSelf());
}

TEST_F(DestructionTest, ADestroyedFollowerLeavesItsParentsList) {
  GameEntity* parent = Bound("Test/Plain");
  GameEntity* child = Bound("Test/Plain");
  ChildParentExtensions::SetParentPositions(child, parent, {});
  h.Step();
  ASSERT_EQ(parent->childPosition()->entities->size(), 1u);
  child->isDestroyEntity(true);
  h.Step();
  EXPECT_TRUE(parent->childPosition()->entities->empty());
}

TEST_F(DestructionTest, EntitiesOfTheOtherContextsGoInGlobalCleanOfTheSameFrame) {
  auto* ui = contexts().ui->CreateEntity();
  auto* total = contexts().totalGame->CreateEntity();
  auto* global = contexts().global->CreateEntity();
  auto* audio = contexts().audio->CreateEntity();
  auto* input = contexts().input->CreateEntity();
  ui->isDestroyEntity(true);
  total->isDestroyEntity(true);
  global->isDestroyEntity(true);
  audio->isDestroyEntity(true);
  input->isDestroyEntity(true);
  h.Step();
  for (quarnel::ecs::Entity* e :
       std::initializer_list<quarnel::ecs::Entity*>{ui, total, global, audio, input})
    EXPECT_FALSE(e->isEnabled());
}

TEST_F(DestructionTest, LifeTimeCountsGameTime) {
  GameEntity* entity = contexts().game->CreateEntity();
  entity->AddTime(0);
  entity->AddLifeTime(0.5f);
  quarnel::Time::SetTimeScale(0);
  h.Step(60);
  EXPECT_TRUE(entity->isEnabled());
  quarnel::Time::SetTimeScale(1);
  // 0.5 s is 30 steps: 29 fall one short and two more reach 31, which leaves room for rounding in
  // the summed time. The 60 paused steps before count for nothing.
  h.Step(29);
  EXPECT_TRUE(entity->isEnabled());
  h.Step(2);
  EXPECT_FALSE(entity->isEnabled());
}

TEST_F(DestructionTest, TimeDeltaSetsTheTimeScale) {
  contexts().game->ReplaceTimeDelta(0, -1);
  h.Step();
  EXPECT_EQ(quarnel::Time::timeScale(), 0.0f);
  contexts().game->ReplaceTimeDelta(1, -1);
  h.Step();
  EXPECT_EQ(quarnel::Time::timeScale(), 1.0f);
}

TEST_F(DestructionTest, AKilledTweenSequenceEndsItsEntity) {
  auto sequence = std::make_shared<quarnel::Sequence>();
  sequence->AppendInterval(10);
  GameEntity* owner = contexts().game->CreateEntity();
  owner->AddTweenObj(sequence);
  h.Step(2);
  EXPECT_TRUE(owner->isEnabled());
  // The interval of 10 is far from over after two steps, so it is the kill and not a natural end
  // that takes the entity away.
  sequence->Kill();
  h.Step();
  EXPECT_FALSE(owner->isEnabled());
}
