#pragma once

#include <vector>

#include "levels/DTRoomCorridors.h"

namespace quarnel::levels {

// Which template a custom room copies; the level builder maps it to the location's resources.
enum class CustomRoomTemplate { Finish, Booster };

// A room copied whole from a template instead of generated; node belongs to the layout engine.
struct DTCustomRoom {
  VertexNode* node = nullptr;
  CustomRoomTemplate prototype = CustomRoomTemplate::Finish;
  int rotation = 0;  // degrees about the vertical axis
};

// Arena sizes of the location and the custom-room templates' sizes (unrotated).
struct RoomSizes {
  int minSize = 20;
  int maxSize = 45;
  int countRooms = 3;
  Int2 finishRoom;  // the finish room, or the boss room on the last stage
  Int2 boosterRoom;
};

// The rooms as placed, before the layout engine separates them.
struct RoomPlan {
  std::vector<VertexNode*> arenaList;
  std::vector<VertexNode*> otherList;  // start room, finish room, booster rooms
  std::vector<DTCustomRoom> customRooms;
};

// Resets the layout engine and places the start room at (0, -5), countRooms arenas above it, the
// finish room 40 cells above the highest arena and one booster room beside every other arena; a custom
// room turned a quarter reserves its size swapped.
// Throws Error for sizes the generator cannot build.
RoomPlan PlaceRooms(DTRoomCorridors& layout, const RoomSizes& sizes, Random& random);

}  // namespace quarnel::levels
