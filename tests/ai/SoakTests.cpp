#include <cmath>
#include <vector>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Log.h"
#include "runtime/core/IView.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

using SoakTest = AiFixture;

// A mixed wave around a player that moves in a circle, 20 s of game time on the AI's own trees (no bodies
// move: that is the combat's): no error is logged, every awake enemy is in exactly one state, the ranged
// enemies shoot and the close-combat ones hunt the player (walk toward it; teleporters jump next to it).
TEST_F(SoakTest, AMixedWaveRunsTwentySecondsInConsistentStates) {
  auto tree = AiTree();
  GameEntity* player = Player({0, 0, 0});
  std::vector<GameEntity*> wave;
  const char* types[] = {"AiCommonType", "AiSniperType", "AiMeleeType", "AiMeleeTypeTeleport", "AiSuicide"};
  for (int i = 0; i < 25; ++i) {
    const float a = static_cast<float>(i) * 0.9f;
    const bool melee = i % 5 >= 2;
    GameEntity* e = Enemy(types[i % 5], {std::cos(a) * (6 + i % 7), 0, std::sin(a) * (6 + i % 7)},
                          melee ? 1.8f : 9, false);
    if (melee) {
      WeaponOf(e)->AddMeleeWeapon(10, 1, 0, 1);
      e->AddMeleeAttackPoint(1.2f, nullptr);
      e->AddHealth(30, 30);
    }
    wave.push_back(e);
  }
  Pass(*tree);
  for (GameEntity* e : wave) e->isAIActivated(true);
  std::vector<bool> engaged(wave.size(), false);
  std::vector<Vector3> start;
  for (GameEntity* e : wave) start.push_back(e->position()->Value());
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const float t = frame / 60.0f;
    player->ReplacePosition({std::cos(t * 0.5f) * 8, 0, std::sin(t * 0.5f) * 8});
    Pass(*tree);
    for (std::size_t i = 0; i < wave.size(); ++i) {
      GameEntity* e = wave[i];
      if (e->hasDead()) continue;
      ASSERT_NE(e->isAiScoutingState(), e->isAiAggresiveState()) << i << " at " << t;
      const bool hunts = e->isAiAggresiveState() && e->hasAIInspect();
      const bool jumped = e->hasAITeleport() && e->view()->view->Position() != start[i];
      engaged[i] = engaged[i] || (e->isAiMelee() ? hunts || jumped || e->isMeleeCheck()
                                                 : e->hasAIShootAttack() || e->isPrepareShoot());
      ASSERT_FALSE(e->isAIAttack() && e->hasAIInspect() && e->isAiMelee()) << i;
    }
  }
  EXPECT_TRUE(h.LogOf(quarnel::LogType::Error).empty());
  EXPECT_TRUE(h.LogOf(quarnel::LogType::Exception).empty());
  for (std::size_t i = 0; i < wave.size(); ++i) EXPECT_TRUE(engaged[i]) << types[i % 5] << " " << i;
}

}  // namespace
