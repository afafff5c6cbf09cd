#pragma once

#include "levels/RoomPlacement.h"

namespace quarnel::levels {

// Draws tried before a level is given up; a draw of the play layout rarely fails at all.
inline constexpr int kMaxGenerationAttempts = 8;

struct LevelLayout {
  GenerationStatus status = GenerationStatus::Success;  // of the last attempt
  int attempts = 0;
  RoomPlan plan;  // rooms of the layout engine, valid until its next Reset
};

// Places the rooms and runs the whole generator, drawing a new layout when one fails. On success the
// layout engine holds the separated rooms and the finished grid. Throws Error for unusable sizes.
LevelLayout GenerateLevelLayout(DTRoomCorridors& layout, const RoomSizes& sizes, Random& random);

}  // namespace quarnel::levels
