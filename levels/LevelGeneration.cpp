#include "levels/LevelGeneration.h"

namespace quarnel::levels {

namespace {
// Codes that count as room floor for the corridor carving: floor, band and centre.
const std::vector<int> kArenaTiles{cell::kFloor, cell::kBand, cell::kCentre};
}  // namespace

LevelLayout GenerateLevelLayout(DTRoomCorridors& layout, const RoomSizes& sizes, Random& random) {
  LevelLayout result;
  while (result.attempts < kMaxGenerationAttempts) {
    ++result.attempts;
    result.plan = PlaceRooms(layout, sizes, random);
    result.status = layout.GenerateRoomsWithTriang(result.plan.arenaList, kArenaTiles, random);
    if (result.status == GenerationStatus::Success) break;
  }
  return result;
}

}  // namespace quarnel::levels
