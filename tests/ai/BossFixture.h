#pragma once

#include <memory>
#include <string>

#include "tests/ai/AiFixture.h"

// The AI fixture with the bosses registered, a seeded generator, and passes that also advance the game-time
// tweens after the trees, as the play loop does.
class BossFixture : public AiFixture {
 protected:
  BossFixture();
  ~BossFixture() override;

  // The AI tree with the regular types and the bosses.
  std::unique_ptr<SystemTree> BossTree();
  // A boss as the boss room spawns it, with the shipped animator of `animator` (a content path).
  GameEntity* Boss(const std::string& type, quarnel::Vector3 position, const std::string& animator);
  // One pass, then the tweens by the same game time.
  void Step(quarnel::ecs::Systems& tree, float dt = 1.0f / 60.0f);
  void Steps(quarnel::ecs::Systems& tree, float seconds, float dt = 1.0f / 60.0f);
};
