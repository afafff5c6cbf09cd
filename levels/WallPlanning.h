#pragma once

#include <vector>

#include "levels/DTGrid.h"
#include "levels/PlanContext.h"

namespace quarnel::levels {

// Where a wall run's pieces go: a room's "__Generated Floor And Walls", or "Coridors" (room -1).
struct WallTarget {
  PlanGroup group = PlanGroup::Coridors;
  int room = -1;
};

// The wall types for a run of size cells, as a stack (the back is popped first): each the first type no
// longer than what is left, else the last type, which overfills. Throws Error for a type shorter than 1.
std::vector<int> GetWalls(const std::vector<WallPiece>& wallTypes, int size);

// One piece starting at (i, j): a corner piece for the four L patterns, else a straight piece of length
// n centred on its cells, turned so its +z side faces the room.
struct WallSlot {
  bool corner = false;
  Vector3 position;
  float yaw = 0;
};
// position is in grid cells from the grid's own origin (x = i, z = j), yaw in degrees about the vertical.
WallSlot SetWall(int i, int j, const DTGrid& grid, int n);

// Builds the run starting at (i, j), below maxX and maxY, clears the pieces' obs boxes in obsGrid and
// marks the run built. Returns the pieces made.
int SetGroupWalls(DTGrid& grid, DTGrid& obsGrid, int i, int j, int maxX, int maxY, WallTarget target,
                  PlanContext& context);

// Every run starting in the window [minX, maxX) x [minY, maxY), scanned column by column.
int GenerateWalls(DTGrid& grid, DTGrid& obsGrid, int minX, int maxX, int minY, int maxY, WallTarget target,
                  PlanContext& context);

}  // namespace quarnel::levels
