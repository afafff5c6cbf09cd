/*
 * Builds level rooms, works out their corner cells and links them.
 */
#include "levels/VertexNode.h"

#include <algorithm>

namespace quarnel::levels {

VertexNode::VertexNode(int x, int y, bool final) : Final(final), Pos(x, y) {}

// Integer halving drops the remainder: size 21 gives a half of 10, and Corners then spans 21
// cells, both ends included.
VertexNode::VertexNode(Int2 pos, Int2 size, bool final)
    : Final(final),
      HalfSize(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)),
      Size(size),
      Pos(pos) {}

std::array<Int2, 4> VertexNode::Corners() const {
  const int hx = static_cast<int>(HalfSize.x);
  const int hy = static_cast<int>(HalfSize.y);
  return {Int2{Pos.x - hx, Pos.y - hy}, Int2{Pos.x - hx, Pos.y + hy}, Int2{Pos.x + hx, Pos.y + hy},
          Int2{Pos.x + hx, Pos.y - hy}};
}

// Links one way only; the other room needs its own call.
void VertexNode::AddConnection(VertexNode* vertex) {
  if (std::find(Connections.begin(), Connections.end(), vertex) == Connections.end())
    Connections.push_back(vertex);
}

}  // namespace quarnel::levels
