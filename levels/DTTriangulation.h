#pragma once

#include <array>
#include <vector>

#include "levels/DTTriangle.h"
#include "platform/core/Random.h"

namespace quarnel::levels {

// Incremental Delaunay triangulation of room centres with Lawson edge flips, over an enclosing triangle
// of three auxiliary vertices (Final false). All predicates are exact. Edges and triangles point at the
// rooms, which the caller keeps alive, and at the auxiliary vertices the object holds, hence no copies.
class DTTriangulation {
 public:
  // Room centres may not exceed this magnitude on either axis.
  static constexpr int kMaxRoomCoordinate = 500000;

  DTTriangulation();
  DTTriangulation(const DTTriangulation&) = delete;
  DTTriangulation& operator=(const DTTriangulation&) = delete;

  // Starts over with the enclosing triangle sized to hold every room centre with a wide margin, so no
  // room is left out and the edges between rooms include their minimum spanning tree.
  // False when a centre is beyond kMaxRoomCoordinate.
  bool CreateEnclosingTriangle(const std::vector<VertexNode*>& rooms);
  // Triangulates the rooms' centres, inserted in a random order. False when a centre is out of range or
  // coincides with another.
  bool setupTriangulation(const std::vector<VertexNode*>& rooms, Random& random);
  // Inserts one vertex. False, leaving the triangulation unchanged, when it coincides with a vertex.
  bool AddVertex(VertexNode* vertex);
  // The edges of every triangle, in triangle order, whose ends are both rooms; pairs bordering two
  // triangles appear twice.
  std::vector<DTEdge> FinalTriangulation() const;

  const std::vector<DTTriangle>& triangles() const { return _triangleList; }
  const std::array<VertexNode, 3>& auxiliary() const { return _aux; }

 private:
  void SplitTriangles(VertexNode* vertex, const std::vector<std::size_t>& split, const DTEdge* onEdge);
  void CheckEdges();
  // Indices of the (at most two) triangles holding edge, in list order.
  int FindTriangles(const DTEdge& edge, std::array<std::size_t, 2>& found) const;

  std::array<VertexNode, 3> _aux;
  std::vector<DTTriangle> _triangleList;
  std::vector<VertexNode*> _vertices;
  std::vector<DTEdge> _dirtyEdges;
  std::vector<DTTriangle> _newTriangles;
};

}  // namespace quarnel::levels
