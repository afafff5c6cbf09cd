#pragma once

#include <cstdint>
#include <iosfwd>

namespace quarnel::levels {

struct SCRAllLocations;

// What to generate for a dump: a stage of one location from a seed, with the boss room or the finish room.
struct StageDumpRequest {
  std::uint32_t seed = 1;
  int location = 0;  // wraps like the running game's location choice
  bool boss = false;
};

// Generates the stage headless and writes, for people debugging levels: the outcome and time taken, the
// plan's counts, every room, and the grid as text (one character per cell, top row first). Returns false
// when the generator failed (the grid of the last attempt is written all the same).
bool DumpStage(const SCRAllLocations& all, const StageDumpRequest& request, std::ostream& out);

// The character a grid cell code is drawn with.
char CellChar(int code);

}  // namespace quarnel::levels
