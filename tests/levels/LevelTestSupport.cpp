/*
 * These helpers give the level tests something independent to compare the production code with.
 * One gathers structural faults of a triangulation into a list of messages, so a single run can
 * report several at once. The other is a deliberately slow grid search whose path, found flag and
 * step count are expected to equal those of the production search exactly. Its float grouping,
 * scan direction and list order therefore decide ties and are part of the result, not free choices
 * of style.
 */
#include "LevelTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "levels/GridClearance.h"
#include "levels/scLineIntersector.h"

namespace quarnel::levels::testing {

RoomSizes DefaultSizes() {
  RoomSizes sizes;
  sizes.minSize = 20;
  sizes.maxSize = 45;
  sizes.countRooms = 3;
  sizes.finishRoom = {21, 21};
  sizes.boosterRoom = {11, 11};
  return sizes;
}

std::vector<std::string> TriangulationProblems(const DTTriangulation& triangulation,
                                               const std::vector<VertexNode*>& inserted) {
  using scLineIntersector::InCircle;
  using scLineIntersector::Orientation;
  std::vector<std::string> problems;
  const auto& triangles = triangulation.triangles();
  const auto& aux = triangulation.auxiliary();

  std::set<const VertexNode*> vertices;
  // Keys are ordered pointer pairs, so an edge walked as a-b in one triangle and b-a in its
  // neighbour lands in the same entry.
  std::map<std::pair<const VertexNode*, const VertexNode*>, std::vector<std::size_t>> edgeTriangles;
  std::int64_t area = 0;
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    const auto c = triangles[t].Corners();
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) problems.push_back("triangle with a repeated corner");
    const std::int64_t o = Orientation(c[0]->Pos, c[1]->Pos, c[2]->Pos);
    if (o == 0) problems.push_back("zero-area triangle");
    // Absolute values make the sum independent of corner winding; the enclosing triangle is
    // measured by the same function below, so the scale of both sides agrees.
    area += std::llabs(o);
    const auto& edges = triangles[t].Edges;
    if (edges[0].SameEdge(edges[1]) || edges[1].SameEdge(edges[2]) || edges[0].SameEdge(edges[2]))
      problems.push_back("triangle listing one edge twice");
    for (int k = 0; k < 3; ++k) {
      vertices.insert(c[k]);
      // Each listed edge must join two of the triangle's corners.
      const DTEdge& e = triangles[t].Edges[k];
      if (std::find(c.begin(), c.end(), e.v0) == c.end() || std::find(c.begin(), c.end(), e.v1) == c.end() ||
          e.v0 == e.v1)
        problems.push_back("edge not between the triangle's corners");
      const VertexNode* a = c[k];
      const VertexNode* b = c[(k + 1) % 3];
      edgeTriangles[std::minmax(a, b)].push_back(t);
    }
  }
  for (const auto& [edge, list] : edgeTriangles) {
    if (list.size() > 2) problems.push_back("edge shared by more than two triangles");
    if (list.size() == 2) {
      auto opposite = [&](std::size_t t) {
        for (const VertexNode* v : triangles[t].Corners())
          if (v != edge.first && v != edge.second) return v;
        return static_cast<const VertexNode*>(nullptr);
      };
      const std::int64_t s0 = Orientation(edge.first->Pos, edge.second->Pos, opposite(list[0])->Pos);
      const std::int64_t s1 = Orientation(edge.first->Pos, edge.second->Pos, opposite(list[1])->Pos);
      // Two triangles on one edge must have their third corners on opposite sides of it; equal
      // signs mean they lie on top of each other.
      if ((s0 > 0) == (s1 > 0)) problems.push_back("triangles overlap across an edge");
    }
  }
  const std::int64_t enclosing = std::llabs(Orientation(aux[0].Pos, aux[1].Pos, aux[2].Pos));
  if (area != enclosing) problems.push_back("triangles do not tile the enclosing triangle");
  // Each vertex placed inside the enclosing triangle adds two triangles to the first one, so 3
  // rooms must give 7.
  if (triangles.size() != 2 * inserted.size() + 1) problems.push_back("wrong number of triangles");
  for (const DTTriangle& triangle : triangles) {
    const auto c = triangle.Corners();
    for (const VertexNode* v : vertices)
      if (v != c[0] && v != c[1] && v != c[2] && InCircle(c[0]->Pos, c[1]->Pos, c[2]->Pos, v->Pos) > 0) {
        problems.push_back("vertex inside a triangle's circumcircle");
        break;
      }
  }
  for (const VertexNode* v : inserted)
    if (!vertices.count(v)) problems.push_back("room left out of the triangulation");
  return problems;
}

ReferencePath ReferenceFindPath(const DTGrid& grid, Int2 start, Int2 end, int width, int obs) {
  struct Node {
    float g = 2147483648.0f, h = 0, c = 0;
    int prev = -1;
  };
  const int w = grid.Width(), hgt = grid.Height();
  std::vector<Node> nodes(static_cast<std::size_t>(w) * hgt);
  std::vector<int> validMemo(nodes.size(), -1);
  // Cells are numbered column by column: with a height of 30, (2, 5) becomes 65, and cellOf turns
  // 65 back into 65 / 30 = 2 and 65 % 30 = 5.
  auto id = [hgt](Int2 p) { return p.x * hgt + p.y; };
  auto cellOf = [hgt](int i) { return Int2{i / hgt, i % hgt}; };
  auto cls = [](int code) { return std::min(code, 1); };
  auto interior = [&](Int2 p) { return p.x > 0 && p.x < w - 1 && p.y > 0 && p.y < hgt - 1; };
  // Float addition is not associative, so this grouping can decide which of two nearly equal keys
  // is smaller.
  auto value = [&](int i) { return (nodes[i].g + nodes[i].h) + nodes[i].c; };
  // Tests p itself first and then at most rad further cells along d, stopping before the outermost
  // ring of the grid.
  auto hasOtherDir = [&](Int2 p, int origin, int rad, Int2 d) {
    for (;;) {
      if (cls(grid.GetCell(p.x, p.y)) != cls(origin)) return true;
      if (rad <= 0 || !interior(p + d)) return false;
      p += d;
      --rad;
    }
  };
  auto hasOther = [&](Int2 p, int origin, int rad, Int2 d) {
    return hasOtherDir(p, origin, rad, d) || hasOtherDir(p, origin, rad, Int2{-d.x, -d.y});
  };

  ReferencePath result;
  std::vector<int> open{id(start)}, closed;
  nodes[id(start)].g = 0;
  nodes[id(start)].h = static_cast<float>(std::abs(end.x - start.x) + std::abs(end.y - start.y));
  while (!open.empty()) {
    ++result.steps;
    std::size_t best = open.size() - 1;
    // Scanning from the back with a strict comparison leaves a tie with the node nearest the end
    // of the list.
    for (std::size_t k = open.size(); k-- > 0;)
      if (value(open[k]) < value(open[best])) best = k;
    const int current = open[best];
    if (current == id(end)) {
      for (int at = current; at >= 0; at = nodes[at].prev) result.path.push_back(cellOf(at));
      std::reverse(result.path.begin(), result.path.end());
      result.found = true;
      return result;
    }
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    closed.push_back(current);
    const Int2 c = cellOf(current);
    for (const Int2 d : {Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}}) {
      const Int2 n = c + d;
      if (!grid.Valid(n.x, n.y)) continue;
      const int ni = id(n);
      if (std::find(closed.begin(), closed.end(), ni) != closed.end()) continue;
      // The memo holds -1 for untested, else 0 or 1. Only neighbours get here, so the start needs
      // no clearance; a width of 2 asks for 4.
      if (validMemo[ni] < 0) validMemo[ni] = ValidCellsRecursive(grid, n.x, n.y, width + 2, obs) ? 1 : 0;
      if (!validMemo[ni]) continue;
      const Int2 q{d.y, d.x};
      const int code = grid.GetCell(n.x, n.y);
      // A non-zero class costs 0.1 to enter, since -50 is clamped, while the raw -50 goes into the
      // node's key alone and draws the search towards such cells.
      const float raw = cls(code) != 0 ? -50.0f : 1.0f;
      const float step = std::max(0.1f, raw);
      bool straddle = hasOther(n, code, width, q);
      Int2 ahead = n;
      // With a width of 2 this looks 3 cells ahead from a free cell and 2 from others; at the
      // border, ahead stays put for the remaining rounds.
      for (int r = 0; r < width + (code == 0 ? 1 : 0); ++r) {
        if (!interior(ahead + d)) continue;
        ahead += d;
        const int aheadCode = grid.GetCell(ahead.x, ahead.y);
        straddle = straddle || hasOther(ahead, aheadCode, width + (aheadCode == 0 ? 1 : 0), q);
      }
      const float t = (step + (straddle ? 2000.0f : 0.0f)) + nodes[current].g;
      if (t < nodes[ni].g) {
        nodes[ni].g = t;
        nodes[ni].h = static_cast<float>(std::abs(end.x - n.x) + std::abs(end.y - n.y));
        nodes[ni].c = raw;
        nodes[ni].prev = current;
        // A node already open keeps its place when its cost improves, so ties follow the order of
        // first opening.
        if (std::find(open.begin(), open.end(), ni) == open.end()) open.push_back(ni);
      }
    }
  }
  return result;
}

}  // namespace quarnel::levels::testing
