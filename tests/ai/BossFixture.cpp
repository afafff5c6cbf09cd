/*
 * Sets up bosses for the AI tests and advances them in game time. Construction clears the global
 * tweens and seeds the global generator, so a test does not depend on those run before it. A test
 * then takes a tree from BossTree, spawns with Boss and moves on with Step or Steps.
 */
#include "tests/ai/BossFixture.h"

#include <fstream>

#include "ai/bosses/BossFeatures.h"
#include "ai/core/EnemiesType.h"
#include "ai/types/AiTypeFeatures.h"
#include "data/generated/Game/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"
#include "tests/support/SourceDir.h"

BossFixture::BossFixture() {
  // Sequences left by an earlier test would find this test's entities by their ids.
  quarnel::TweenManager::global().KillAll();
  quarnel::Random::global().Seed(7);
}

BossFixture::~BossFixture() {
  quarnel::TweenManager::global().KillAll();
}

std::unique_ptr<SystemTree> BossFixture::BossTree() {
  // A test may ask for several trees from one fixture; the check keeps the boss features from
  // being registered twice.
  if (registry.FeaturesOf(EnemiesType::AICLOCKBOSS).empty()) RegisterAiBossFeatures(registry);
  return AiTree();
}

GameEntity* BossFixture::Boss(const std::string& type, quarnel::Vector3 position,
                              const std::string& animator) {
  GameEntity* boss = Enemy(type, position, 1, false);
  std::ifstream file(quarnel::testing::SourceDir() / "content" / (animator + ".json"));
  EXPECT_TRUE(file) << animator;
  AnimatorOf(boss).SetDescription(
      quarnel::AnimatorDescription::FromJson(nlohmann::ordered_json::parse(file), animator));
  boss->AddLoadAsset("Enemies/Bosses/" + type, position, quarnel::Quaternion::identity(), nullptr);
  boss->AddCurrentStage(1);
  boss->isAnimMove(true);
  boss->isBoss(true);
  return boss;
}

void BossFixture::Step(quarnel::ecs::Systems& tree, float dt) {
  Pass(tree, dt);
  quarnel::TweenManager::global().Update(dt, dt);
}

void BossFixture::Steps(quarnel::ecs::Systems& tree, float seconds, float dt) {
  // Runs whole steps, so the last may overshoot: 0.1 seconds at a dt of 0.04 takes three steps,
  // 0.12 in all. A dt of zero would never end; use Step for a paused pass.
  for (float t = 0; t < seconds; t += dt) Step(tree, dt);
}
