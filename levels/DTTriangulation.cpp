/*
 * Builds a Delaunay triangulation of the room centres by adding them one at a time, in random
 * order, to a large enclosing triangle. AddVertex finds the triangle holding the new point,
 * SplitTriangles replaces it and queues the outer edges, and CheckEdges flips edges until the
 * queue is used up. FinalTriangulation then keeps the edges whose two ends are both Final. The
 * triangles hold plain pointers to the rooms and to the auxiliary corners, so both must outlive
 * their use.
 */
#include "levels/DTTriangulation.h"

#include <algorithm>
#include <cstdlib>

#include "levels/scLineIntersector.h"

namespace quarnel::levels {

namespace {

// The enclosing triangle at scale 1; it holds the square of half-side kSquareAtScaleOne far inside.
constexpr Int2 kS0{0, 2500}, kS1{-2500, -2000}, kS2{2500, -2000};
constexpr int kSquareAtScaleOne = 500;

// The corner of triangle opposite edge: the first end of its edges, in order, that is not on edge.
VertexNode* OppositeCorner(const DTTriangle& triangle, const DTEdge& edge) {
  for (const DTEdge& e : triangle.Edges) {
    if (!edge.EdgeContainsVertex(e.v0)) return e.v0;
    if (!edge.EdgeContainsVertex(e.v1)) return e.v1;
  }
  return nullptr;
}

}  // namespace

DTTriangulation::DTTriangulation()
    : _aux{VertexNode{0, 0, false}, VertexNode{0, 0, false}, VertexNode{0, 0, false}} {}

bool DTTriangulation::CreateEnclosingTriangle(const std::vector<VertexNode*>& rooms) {
  _triangleList.clear();
  _vertices.clear();
  int extent = 0;
  for (const VertexNode* room : rooms) {
    const int m = std::max(std::abs(room->Pos.x), std::abs(room->Pos.y));
    // One room too far out fails the whole setup, and the triangle list has been emptied by then.
    if (m > kMaxRoomCoordinate) return false;
    extent = std::max(extent, m);
  }
  // Rounds up, so the square always covers the farthest room: an extent of 500 gives scale 1,
  // while 501 gives 1000 / 500 = 2. The outer max keeps the scale at 1 when all rooms sit at the
  // origin or there are none.
  const int scale = std::max(1, (extent + kSquareAtScaleOne - 1) / kSquareAtScaleOne);
  _aux[0].Pos = kS0 * scale;
  _aux[1].Pos = kS1 * scale;
  _aux[2].Pos = kS2 * scale;
  VertexNode* s0 = &_aux[0];
  VertexNode* s1 = &_aux[1];
  VertexNode* s2 = &_aux[2];
  _triangleList.push_back(DTTriangle{{DTEdge{s0, s1}, DTEdge{s0, s2}, DTEdge{s1, s2}}});
  return true;
}

bool DTTriangulation::setupTriangulation(const std::vector<VertexNode*>& rooms, Random& random) {
  if (!CreateEnclosingTriangle(rooms)) return false;
  _vertices = rooms;
  while (!_vertices.empty()) {
    // Takes one draw per room, so the number of rooms affects what later users of the same Random
    // receive.
    const int index = random.Range(0, static_cast<int>(_vertices.size()));
    VertexNode* vertex = _vertices[index];
    _vertices.erase(_vertices.begin() + index);
    if (!AddVertex(vertex)) return false;
  }
  return true;
}

bool DTTriangulation::AddVertex(VertexNode* vertex) {
  using scLineIntersector::Orientation;
  const Int2 p = vertex->Pos;
  for (std::size_t t = 0; t < _triangleList.size(); ++t) {
    const auto corners = _triangleList[t].Corners();
    const Int2 a = corners[0]->Pos, b = corners[1]->Pos, c = corners[2]->Pos;
    // Triangles are stored in either winding. Flipping the signs for clockwise ones makes a point
    // inside give three positive values in both cases.
    const bool ccw = Orientation(a, b, c) > 0;
    std::int64_t side[3] = {Orientation(a, b, p), Orientation(b, c, p), Orientation(c, a, p)};
    if (!ccw)
      for (auto& s : side) s = -s;
    if (side[0] < 0 || side[1] < 0 || side[2] < 0) continue;
    // One zero puts the point on an edge, and two put it on a corner, so two rooms with the same
    // centre fail the setup.
    const int onLines = (side[0] == 0) + (side[1] == 0) + (side[2] == 0);
    if (onLines >= 2) return false;  // the vertex is a corner already
    if (onLines == 0) {
      SplitTriangles(vertex, {t}, nullptr);
    } else {
      // On an edge: split the one or two triangles sharing it into two each.
      const int k = side[0] == 0 ? 0 : (side[1] == 0 ? 1 : 2);
      const DTEdge edge{corners[k], corners[(k + 1) % 3]};
      std::array<std::size_t, 2> found{};
      const int count = FindTriangles(edge, found);
      SplitTriangles(vertex, std::vector<std::size_t>(found.begin(), found.begin() + count), &edge);
    }
    CheckEdges();
    return true;
  }
  return false;
}

void DTTriangulation::SplitTriangles(VertexNode* vertex, const std::vector<std::size_t>& split,
                                     const DTEdge* onEdge) {
  _dirtyEdges.clear();
  _newTriangles.clear();
  for (std::size_t t : split) {
    for (const DTEdge& e : _triangleList[t].Edges) {
      // The edge holding the new vertex is left out, since joining it to that vertex would give a
      // triangle without area. One triangle split inside gives three, and two sharing the edge
      // give four.
      if (onEdge && e.SameEdge(*onEdge)) continue;
      // The edge order matters: Corners reads this triangle as vertex, e.v0, e.v1.
      _newTriangles.push_back(DTTriangle{{DTEdge{vertex, e.v0}, DTEdge{vertex, e.v1}, DTEdge{e.v1, e.v0}}});
      _dirtyEdges.push_back(DTEdge{e.v0, e.v1});
    }
  }
  // Appending before erasing keeps the indices in split valid.
  _triangleList.insert(_triangleList.end(), _newTriangles.begin(), _newTriangles.end());
  // Remove from the back so the earlier index stays valid.
  for (auto it = split.rbegin(); it != split.rend(); ++it)
    _triangleList.erase(_triangleList.begin() + static_cast<std::ptrdiff_t>(*it));
}

int DTTriangulation::FindTriangles(const DTEdge& edge, std::array<std::size_t, 2>& found) const {
  int count = 0;
  // Indices come out in ascending order, which the removal from the back in SplitTriangles depends
  // on.
  for (std::size_t t = 0; t < _triangleList.size() && count < 2; ++t)
    if (_triangleList[t].checkTriangleContainsEdge(edge)) found[count++] = t;
  return count;
}

void DTTriangulation::CheckEdges() {
  // A work list rather than recursion: each flip queues seven more entries.
  for (std::size_t head = 0; head < _dirtyEdges.size(); ++head) {
    // A copy, because the insertions below may reallocate the list.
    const DTEdge e = _dirtyEdges[head];
    std::array<std::size_t, 2> found{};
    // An edge with one triangle lies on the outer border, and one with none was flipped away since
    // it was queued; neither can be flipped.
    if (FindTriangles(e, found) != 2) continue;
    DTTriangle& t0 = _triangleList[found[0]];
    DTTriangle& t1 = _triangleList[found[1]];
    VertexNode* q0 = OppositeCorner(t0, e);
    VertexNode* q1 = OppositeCorner(t1, e);
    // Strictly inside only: a cocircular quadrilateral keeps its diagonal.
    if (scLineIntersector::InCircle(q0->Pos, e.v0->Pos, e.v1->Pos, q1->Pos) <= 0) continue;
    const DTEdge n{q0, q1};
    // The diagonal e.v0 to e.v1 gives way to q0 to q1. The corners become q0, e.v0, q1 here and
    // q1, e.v1, q0 in the other triangle; both opposite corners had to be read before this
    // overwrites the edges.
    t0.setEdges(DTEdge{q0, e.v0}, DTEdge{e.v0, q1}, n);
    t1.setEdges(DTEdge{q1, e.v1}, DTEdge{e.v1, q0}, n);
    _dirtyEdges.insert(_dirtyEdges.end(), t0.Edges.begin(), t0.Edges.end());
    _dirtyEdges.insert(_dirtyEdges.end(), t1.Edges.begin(), t1.Edges.end());
    _dirtyEdges.push_back(n);
  }
  _dirtyEdges.clear();
}

std::vector<DTEdge> DTTriangulation::FinalTriangulation() const {
  std::vector<DTEdge> finalEdges;
  // An edge shared by two triangles is listed twice, once from each.
  for (const DTTriangle& triangle : _triangleList)
    for (const DTEdge& e : triangle.Edges)
      if (e.v0->Final && e.v1->Final) finalEdges.push_back(e);
  return finalEdges;
}

}  // namespace quarnel::levels
