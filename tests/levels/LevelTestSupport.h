#pragma once

#include <string>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/DTTriangulation.h"
#include "levels/RoomPlacement.h"

namespace quarnel::levels::testing {

// The location defaults: arena sides 20 to 45, three arenas, a 21-cell finish room, 11-cell boosters.
RoomSizes DefaultSizes();

// Everything wrong with a triangulation of the given vertices: shared edges, degenerate or overlapping
// triangles, a non-Delaunay triangle, a vertex left out. Empty when it is valid.
std::vector<std::string> TriangulationProblems(const DTTriangulation& triangulation,
                                               const std::vector<VertexNode*>& inserted);

// The path search exactly as first described: plain open and closed lists, a backward scan for the
// smallest key, and the recursive clearance test. Small grids only.
struct ReferencePath {
  bool found = false;
  std::vector<Int2> path;
  int steps = 0;
};
ReferencePath ReferenceFindPath(const DTGrid& grid, Int2 start, Int2 end, int width, int obs);

}  // namespace quarnel::levels::testing
