#pragma once

#include "levels/VertexNode.h"

namespace quarnel::levels {

// An undirected triangulation edge; compared by its two vertices, never by position.
struct DTEdge {
  VertexNode* v0 = nullptr;
  VertexNode* v1 = nullptr;

  bool SameEdge(const DTEdge& edge) const {
    return (v0 == edge.v0 && v1 == edge.v1) || (v0 == edge.v1 && v1 == edge.v0);
  }
  bool EdgeContainsVertex(const VertexNode* node) const { return node == v0 || node == v1; }
};

}  // namespace quarnel::levels
