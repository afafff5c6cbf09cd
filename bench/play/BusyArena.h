#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/render/GraphicsDevice.h"
#include "tests/support/EngineHarness.h"

// The shipped play scene with its HUD, its first arena woken with a number of enemies of its roster around
// the player, 50 pickups kept flying to the player, about 300 live bullets kept by the player's weapon and a
// hit every few frames for the damage numbers. Nobody dies while it stands.
class BusyArena {
 public:
  static constexpr int kPickups = 50;
  static constexpr int kBullets = 300;

  // `mode` None computes everything and draws nothing; Headless draws at 1280x720 (Mesa's llvmpipe here).
  BusyArena(quarnel::render::DisplayMode mode, int enemies);

  // Empty when the arena stands; else what failed.
  const std::string& error() const { return error_; }
  bool drawn() const { return drawn_; }
  quarnel::testing::EngineHarness& harness() { return h_; }

  // One play frame: the player's weapon tops the bullets up, a hit lands now and then, then the engine frame.
  void Frame();
  // Opens the pause window as the back action does and waits for the game to stop; false when it did not.
  bool Pause();
  // Pickups back at the far side, young again, so that they keep flying (outside any measure).
  void ResetPickups();

  std::size_t LiveBullets();
  std::size_t AwakeEnemies();
  std::map<std::string, int> EnemyTypes();

 private:
  bool Stand();
  bool Fail(std::string what);

  quarnel::testing::EngineHarness h_;
  Contexts& contexts_ = Contexts::sharedInstance();
  bool drawn_ = false;
  std::string error_;
  GameEntity* player_ = nullptr;
  GameEntity* weapon_ = nullptr;
  std::vector<int> enemies_;
  std::vector<GameEntity*> pickups_;
  std::vector<GameEntity*> buffer_;
  quarnel::Vector3 pickupStart_;
  int enemyCount_;
  int frame_ = 0;
};
