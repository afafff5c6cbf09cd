#pragma once

#include <string>
#include <vector>

#include "tests/e2e/support/Takings.h"

namespace quarnel::e2e {

// One stage as the scripted player saw it.
struct StageRecord {
  int stage = 0;
  int arenas = 0;         // arenas of the stage
  int arenasEntered = 0;  // of them, woken or won by the player
  int arenasWon = 0;
  bool reachedFinish = false;  // the finish loaded the next stage
  float healthLeft = 0;        // the hero's share of its most health when last seen in the stage
};

// What one scripted run did, for the test to check against the game's own records.
struct RunRecord {
  bool heroChosenInMenu = false;  // by the hero page's buttons
  bool heroBought = false;        // the hero page's buy button pressed for it
  bool runStarted = false;        // Play pressed and the play scene running
  std::vector<StageRecord> stages;
  int framesFiring = 0;  // frames with the aim held on an awake enemy
  int boostersTaken = 0;
  bool bossFought = false;
  bool bossKilled = false;
  bool died = false;
  bool reviveTaken = false;   // the revive's video asked for
  bool revivedAlive = false;  // the hero back on its feet after the revive
  bool reviveRefused = false;
  bool resultShown = false;
  // The result window's lines as last shown: coins, crystals, experience, kills, stages passed.
  std::vector<std::string> resultLines;
  bool backInMenu = false;
  // What the player saw happen: the pickups reaching the hero, the kills, and the crystals the run's
  // counter gained (stage finishes pay them, no pickup shows them).
  Takings taken;
  int crystalsSeen = 0;
};

}  // namespace quarnel::e2e
