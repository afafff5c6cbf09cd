#pragma once

#include <array>

#include "levels/DTEdge.h"

namespace quarnel::levels {

// Three edges ordered so that Edges[0].v0, Edges[0].v1 and Edges[1].v1 are the three corners.
struct DTTriangle {
  std::array<DTEdge, 3> Edges;

  void setEdges(DTEdge e0, DTEdge e1, DTEdge e2) { Edges = {e0, e1, e2}; }
  bool checkTriangleContainsEdge(const DTEdge& edge) const {
    return Edges[0].SameEdge(edge) || Edges[1].SameEdge(edge) || Edges[2].SameEdge(edge);
  }
  std::array<VertexNode*, 3> Corners() const { return {Edges[0].v0, Edges[0].v1, Edges[1].v1}; }
};

}  // namespace quarnel::levels
