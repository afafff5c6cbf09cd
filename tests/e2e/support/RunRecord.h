#pragma once

#include <vector>

namespace quarnel::e2e {

// One stage as the scripted player saw it.
struct StageRecord {
  int stage = 0;
  int arenas = 0;         // arenas of the stage
  int arenasEntered = 0;  // of them, woken or won by the player
  int arenasWon = 0;
  bool reachedFinish = false;  // the finish loaded the next stage
};

// What one scripted run did, for the test to check against the game's own records.
struct RunRecord {
  bool heroChosenInMenu = false;  // by the hero page's buttons
  bool runStarted = false;        // Play pressed and the play scene running
  std::vector<StageRecord> stages;
  int framesFiring = 0;  // frames with the aim held on an awake enemy
  int pickupsTaken = 0;  // pickups that started flying to the player
  int boostersTaken = 0;
  bool bossFought = false;
  bool bossKilled = false;
  bool died = false;
  bool reviveTaken = false;  // the revive's video asked for
  bool reviveRefused = false;
  bool resultShown = false;
  bool backInMenu = false;
  // The run's totals as the result window opened.
  int coins = 0;
  int crystals = 0;
  int experience = 0;
  int weapons = 0;
  int enemiesKilled = 0;
};

}  // namespace quarnel::e2e
