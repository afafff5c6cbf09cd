#pragma once

#include <array>
#include <vector>

#include "levels/Int2.h"
#include "platform/core/Math.h"

namespace quarnel::levels {

// One room of the level and one vertex of the triangulation. Rooms are shared by pointer; the layout
// engine owns them. The scene-side fields (doors, floors, walls, captures) belong to the level builder.
class VertexNode {
 public:
  VertexNode(int x, int y, bool final);
  VertexNode(Int2 pos, Int2 size, bool final);

  float X() const { return static_cast<float>(Pos.x); }
  float Y() const { return static_cast<float>(Pos.y); }
  Vector3 Pos3() const { return {X(), 0.0f, Y()}; }
  // Lowest-lowest, lowest-highest, highest-highest, highest-lowest corner cells.
  std::array<Int2, 4> Corners() const;
  // Joins this room to vertex unless it already is.
  void AddConnection(VertexNode* vertex);

  std::vector<VertexNode*> Connections;
  bool Custom = false;
  bool Final = true;
  // Layout cells: Pos is the centre.
  Vector2 HalfSize;
  Int2 Size;
  Int2 Pos;
};

}  // namespace quarnel::levels
