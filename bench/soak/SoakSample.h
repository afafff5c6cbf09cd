#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace quarnel::soak {

// What one stage left behind, measured as it ended.
struct StageSample {
  int run = 0;
  int stage = 0;
  double gameSeconds = 0;         // game time when the stage ended
  int difficulty = 0;             // the stored progress's: more stages passed, bigger stages
  bool inMenu = false;            // the run ended with it: measured back in the menu, not in the next stage
  std::array<int, 6> entities{};  // live entities: audio, game, global, input, totalGame, ui
  int sceneObjects = 0;           // in the loaded scenes, inactive ones included
  int pooledObjects = 0;          // under the pool's holders
  std::size_t heapBytes = 0;      // malloc'd and in use
  int logLines = 0;               // messages logged since the last sample
  double medianMs = 0, p99Ms = 0, maxMs = 0;
};

inline constexpr std::array<const char*, 6> kContextNames{"audio", "game",      "global",
                                                          "input", "totalGame", "ui"};

// Measures the world now; `frameMs` holds the wall time of each frame of the stage.
StageSample Sample(int run, int stage, bool inMenu, double gameSeconds, int logLines,
                   std::vector<double> frameMs);
// The report's column heads, and one line of it.
std::string Heading();
std::string Describe(const StageSample& sample);

}  // namespace quarnel::soak
