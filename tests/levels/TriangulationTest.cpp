/*
 * Checks the triangulation of room centres on small layouts whose result can be worked out by
 * hand, then on random ones. Each test builds its rooms, feeds them to a DTTriangulation, either
 * through setupTriangulation or vertex by vertex in a chosen order, and reads the final edges
 * back. TriangulationProblems judges the structure as a whole, while the edges are compared as
 * unordered pairs of positions. The triangulation works on pointers to the rooms' nodes, so the
 * rooms have to outlive its use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "LevelTestSupport.h"
#include "levels/DTPrims.h"
#include "levels/DTTriangulation.h"

namespace quarnel::levels {
namespace {

using testing::TriangulationProblems;
using Pair = std::pair<Int2, Int2>;

// Owns the vertex nodes and offers them as the raw pointers the triangulation takes. Each node has
// its own heap allocation, so the pointers in list stay valid while owned grows, and list[i]
// belongs to centres[i].
struct Rooms {
  explicit Rooms(const std::vector<Int2>& centres) {
    for (Int2 c : centres) {
      owned.push_back(std::make_unique<VertexNode>(c, Int2{11, 11}, true));
      list.push_back(owned.back().get());
    }
  }
  std::vector<std::unique_ptr<VertexNode>> owned;
  std::vector<VertexNode*> list;
};

// Inserts the rooms in the given order.
void Insert(DTTriangulation& t, const Rooms& rooms, const std::vector<int>& order) {
  // The enclosing triangle is made from the whole list before the first insertion, whatever the
  // order. A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(t.CreateEnclosingTriangle(rooms.list));
  for (int i : order) ASSERT_TRUE(t.AddVertex(rooms.list[i]));
}

// Puts the smaller end first, so P(a, c) and P(c, a) compare equal and an edge's direction does
// not matter.
Pair P(Int2 a, Int2 b) {
  return b < a ? Pair{b, a} : Pair{a, b};
}

// Room pairs joined by the final edges, each pair once, ends ordered.
std::set<Pair> Pairs(const std::vector<DTEdge>& edges) {
  std::set<Pair> pairs;
  for (const DTEdge& e : edges) {
    pairs.insert(P(e.v0->Pos, e.v1->Pos));
  }
  return pairs;
}

TEST(Triangulation, OneRoomGivesNoFinalEdges) {
  Rooms rooms({{0, -5}});
  DTTriangulation t;
  Random random(1);
  ASSERT_TRUE(t.setupTriangulation(rooms.list, random));
  EXPECT_TRUE(TriangulationProblems(t, rooms.list).empty());
  EXPECT_TRUE(t.FinalTriangulation().empty());
}

TEST(Triangulation, PairBorderingTwoTrianglesGivesOneConnection) {
  Rooms rooms({{0, -5}, {3, 60}});
  DTTriangulation t;
  Random random(1);
  ASSERT_TRUE(t.setupTriangulation(rooms.list, random));
  const auto edges = t.FinalTriangulation();
  EXPECT_EQ(edges.size(), 2u);  // listed by both triangles at the edge
  DTPrims prims;
  prims.SetUpPrims(edges);
  // Both listings of the edge are kept here, yet each room must name the other just once;
  // comparing whole vectors makes a doubled neighbour fail.
  EXPECT_EQ(prims.GetConnections().size(), 2u);
  EXPECT_EQ(rooms.list[0]->Connections, std::vector<VertexNode*>{rooms.list[1]});
  EXPECT_EQ(rooms.list[1]->Connections, std::vector<VertexNode*>{rooms.list[0]});
}

TEST(Triangulation, CocircularSquareKeepsTheDiagonalItHas) {
  // A, B, C first: the triangle ABC has the diagonal AC, and D on its circle must not flip it.
  const Int2 a{0, 0}, b{40, 0}, c{40, 40}, d{0, 40};
  struct Case {
    std::vector<int> order;
    Pair diagonal;
  };
  // The first three rooms fix the diagonal: 0, 1, 3 form the triangle ABD, whose long side is BD,
  // and 1, 2, 3 form BCD with the same side. The fourth corner lies exactly on their circle, about
  // (20, 20), so only a point strictly inside may cause a flip.
  const Case cases[] = {{{0, 1, 2, 3}, P(a, c)}, {{0, 1, 3, 2}, P(b, d)}, {{1, 2, 3, 0}, P(b, d)}};
  for (const Case& k : cases) {
    Rooms rooms({a, b, c, d});
    DTTriangulation t;
    Insert(t, rooms, k.order);
    EXPECT_TRUE(TriangulationProblems(t, rooms.list).empty());
    const auto pairs = Pairs(t.FinalTriangulation());
    const std::set<Pair> expected{P(a, b), P(b, c), P(d, c), P(a, d), k.diagonal};
    EXPECT_EQ(pairs, expected) << "order starting " << k.order[0] << k.order[1] << k.order[2];
  }
}

TEST(Triangulation, PointsOnExistingEdgesSplitBothTriangles) {
  // Each room lands on the edge from the one before to the top auxiliary vertex.
  Rooms rooms({{0, -5}, {0, 40}, {0, 90}});
  DTTriangulation t;
  Insert(t, rooms, {0, 1, 2});
  const auto problems = TriangulationProblems(t, rooms.list);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // No edge joins the outer two rooms, because (0, 40) lies between them.
  EXPECT_EQ(Pairs(t.FinalTriangulation()), (std::set<Pair>{P({0, -5}, {0, 40}), P({0, 40}, {0, 90})}));
}

TEST(Triangulation, CollinearRoomsInEveryOrderFormAChain) {
  // Has to start sorted: next_permutation stops after the last ordering, so all 24 orders are
  // tried.
  std::vector<int> order{0, 1, 2, 3};
  do {
    Rooms rooms({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    DTTriangulation t;
    Insert(t, rooms, order);
    EXPECT_TRUE(TriangulationProblems(t, rooms.list).empty());
    EXPECT_EQ(Pairs(t.FinalTriangulation()),
              (std::set<Pair>{P({0, 0}, {10, 0}), P({10, 0}, {20, 0}), P({20, 0}, {30, 0})}));
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Triangulation, RoomsBeyondTheFixedTriangleAreStillIncluded) {
  Rooms rooms({{0, -5}, {4000, 300}, {-3100, 2600}, {200, -6000}});
  DTTriangulation t;
  Random random(3);
  ASSERT_TRUE(t.setupTriangulation(rooms.list, random));
  EXPECT_TRUE(TriangulationProblems(t, rooms.list).empty());
  // Four rooms far apart must each be an end of some final edge; one left out of the triangulation
  // would have none.
  for (VertexNode* room : rooms.list) {
    const auto edges = t.FinalTriangulation();
    EXPECT_TRUE(
        std::any_of(edges.begin(), edges.end(), [&](const DTEdge& e) { return e.EdgeContainsVertex(room); }));
  }
}

TEST(Triangulation, RejectsCoincidentAndOutOfRangeCentres) {
  Rooms same({{5, 5}, {5, 5}});
  DTTriangulation t;
  ASSERT_TRUE(t.CreateEnclosingTriangle(same.list));
  ASSERT_TRUE(t.AddVertex(same.list[0]));
  EXPECT_FALSE(t.AddVertex(same.list[1]));
  // The refused vertex must leave the triangulation valid for the one room already in it.
  EXPECT_TRUE(TriangulationProblems(t, {same.list[0]}).empty());

  // One past the limit is enough to be refused, and here setupTriangulation itself reports it.
  Rooms far({{0, 0}, {DTTriangulation::kMaxRoomCoordinate + 1, 0}});
  Random random(1);
  EXPECT_FALSE(t.setupTriangulation(far.list, random));
}

// Random centres on a coarse lattice, so collinear, cocircular and on-edge insertions are common.
TEST(Triangulation, RandomLatticeSetsAreValidDelaunay) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    // One generator gives the count, the centres and the set-up, so the seed in a failure message
    // is enough to replay the case.
    Random random(seed);
    const int count = random.Range(1, 25);
    std::set<std::pair<int, int>> used;
    std::vector<Int2> centres;
    while (static_cast<int>(centres.size()) < count) {
      const Int2 c{random.Range(-6, 7) * 10, random.Range(-6, 7) * 10};
      // Repeated centres are drawn again, since AddVertex refuses a coincident one. The loop ends
      // because the lattice has at least 13 x 13 = 169 points for at most 25 rooms.
      if (used.insert({c.x, c.y}).second) centres.push_back(c);
    }
    Rooms rooms(centres);
    DTTriangulation t;
    ASSERT_TRUE(t.setupTriangulation(rooms.list, random)) << "seed " << seed;
    const auto problems = TriangulationProblems(t, rooms.list);
    ASSERT_TRUE(problems.empty()) << "seed " << seed << ": " << problems.front();
    for (const DTEdge& e : t.FinalTriangulation()) EXPECT_TRUE(e.v0->Final && e.v1->Final);
  }
}

}  // namespace
}  // namespace quarnel::levels
