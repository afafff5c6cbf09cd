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
  std::array<int, 6> entities{};  // live entities: audio, game, global, input, totalGame, ui
  int sceneObjects = 0;           // in the loaded scenes, inactive ones included
  int pooledObjects = 0;          // under the pool's holders
  std::size_t heapBytes = 0;      // malloc'd and in use
  double medianMs = 0, p99Ms = 0, maxMs = 0;
};

inline constexpr std::array<const char*, 6> kContextNames{"audio", "game",      "global",
                                                          "input", "totalGame", "ui"};

// Measures the world now; `frameMs` holds the wall time of each frame of the stage.
StageSample Sample(int run, int stage, double gameSeconds, std::vector<double> frameMs);
// One line of the report.
std::string Describe(const StageSample& sample);

}  // namespace quarnel::soak
