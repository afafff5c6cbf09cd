/*
 * Generates levels from many seeds and checks properties that must hold whatever the layout,
 * instead of comparing with stored levels. Generate drives the stages and the retry loop itself,
 * because the shape of each pack has to be noted before the layout step moves the rooms.
 * CheckLevel then goes through the result and returns the first broken property as text, or an
 * empty string. Every fourth seed of the main test also goes through GenerateLevelLayout, which
 * must arrive at the same level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "LevelTestSupport.h"
#include "levels/LevelGeneration.h"
#include "levels/OverlapResolution.h"

namespace quarnel::levels {
namespace {

const std::vector<int> kArenaTiles{cell::kFloor, cell::kBand, cell::kCentre};

// One level run stage by stage, keeping what the checks need from before the layout engine ran.
struct Generated {
  // The packs and the plan's arena list point at rooms belonging to this layout, so the three are
  // filled together on each attempt and must be read together.
  DTRoomCorridors layout;
  RoomPlan plan;
  std::vector<RoomPack> packs;
  std::vector<std::vector<Int2>> offsets;  // of each room from its pack's first room
  GenerationStatus status = GenerationStatus::Success;
  int attempts = 0;
};

// Expects a fresh Generated, because attempts is counted up and never reset here. One Random
// serves all attempts, so a retry continues the sequence instead of repeating the failed draw.
// When the attempts run out, status keeps the last failure.
void Generate(Generated& g, const RoomSizes& sizes, std::uint32_t seed) {
  Random random(seed);
  while (g.attempts < kMaxGenerationAttempts) {
    ++g.attempts;
    g.plan = PlaceRooms(g.layout, sizes, random);
    g.packs = FormPacks(g.layout.rooms());
    g.offsets.clear();
    for (const RoomPack& pack : g.packs) {
      g.offsets.emplace_back();
      // Measured from the pack's first room, so moving a pack as a whole changes nothing: rooms at
      // (3, 4) and (8, 6) give (0, 0) and (5, 2) wherever the pack ends up.
      for (const VertexNode* room : pack) g.offsets.back().push_back(room->Pos - pack.front()->Pos);
    }
    g.status = g.layout.GenerateRoomsWithTriang(g.plan.arenaList, kArenaTiles, random);
    if (g.status == GenerationStatus::Success) return;
  }
}

// Custom rooms are left out because the triangulation and the spanning check cover ordinary rooms
// only; custom ones are attached separately.
std::vector<VertexNode*> Ordinary(const DTRoomCorridors& layout) {
  std::vector<VertexNode*> rooms;
  for (VertexNode* room : layout.rooms())
    if (!room->Custom) rooms.push_back(room);
  return rooms;
}

double Length(const VertexNode* a, const VertexNode* b) {
  return std::hypot(static_cast<double>(a->Pos.x - b->Pos.x), static_cast<double>(a->Pos.y - b->Pos.y));
}

// Total length of a minimum spanning tree over the rooms using only the given pairs (Kruskal); -1 when
// the pairs do not connect them.
double SpanningLength(const std::vector<VertexNode*>& rooms,
                      std::vector<std::pair<const VertexNode*, const VertexNode*>> pairs) {
  // Taking the shortest pairs first is what makes the joined tree minimal.
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    return Length(a.first, a.second) < Length(b.first, b.second);
  });
  std::vector<int> parent(rooms.size());
  std::iota(parent.begin(), parent.end(), 0);
  // Pairs may only name rooms from the list: for any other pointer the result is rooms.size(),
  // which is not a slot of parent.
  auto index = [&](const VertexNode* v) {
    return static_cast<int>(std::find(rooms.begin(), rooms.end(), v) - rooms.begin());
  };
  // Finds the group's representative and points the nodes it passes at their grandparents, which
  // keeps later lookups short.
  auto root = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  double total = 0;
  std::size_t joined = 0;
  for (const auto& [a, b] : pairs) {
    const int ra = root(index(a)), rb = root(index(b));
    // Both rooms are already in one group, so this pair would only close a loop.
    if (ra == rb) continue;
    parent[ra] = rb;
    total += Length(a, b);
    ++joined;
  }
  // A tree over n rooms takes n - 1 joins, so four rooms need three. Lengths are never negative,
  // which leaves -1 free to mean failure; a single room gives 0.
  return joined + 1 == rooms.size() ? total : -1;
}

// Marks the cells reachable from the start by side steps, stored at x * Height + y. Bands and
// centres block the way. The start is marked without looking at its code.
std::vector<char> Flood(const DTGrid& grid, Int2 from) {
  std::vector<char> reached(static_cast<std::size_t>(grid.Width()) * grid.Height(), 0);
  auto walk = [&](int code) {
    return code == cell::kFloor || code == cell::kCorridor || code == cell::kCustom;
  };
  std::vector<Int2> stack{from};
  reached[static_cast<std::size_t>(from.x) * grid.Height() + from.y] = 1;
  while (!stack.empty()) {
    const Int2 c = stack.back();
    stack.pop_back();
    for (const Int2 d : {Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}}) {
      const Int2 n = c + d;
      // Cells beyond the grid read as kOutside, which is not walkable, so this test must come
      // before the index into reached.
      if (!walk(grid.GetCell(n.x, n.y))) continue;
      char& r = reached[static_cast<std::size_t>(n.x) * grid.Height() + n.y];
      if (!r) {
        // Marked when pushed, not when popped, so a cell enters the stack only once.
        r = 1;
        stack.push_back(n);
      }
    }
  }
  return reached;
}

// Every property of a finished level; returns the first one broken.
std::string CheckLevel(const Generated& g, int countRooms) {
  const DTRoomCorridors& layout = g.layout;
  const DTGrid& grid = layout.grid();
  const Int2 lowest{grid.lowestX(), grid.lowestY()};
  // Rooms are placed in layout coordinates while the grid starts at its lowest corner, so room
  // cells are read through GetWorldCell.
  auto at = [&](Int2 layoutCell) { return grid.GetWorldCell(layoutCell.x, layoutCell.y); };

  // Packs apart, each keeping its shape.
  for (std::size_t i = 0; i < g.packs.size(); ++i) {
    for (std::size_t k = 0; k < g.packs[i].size(); ++k)
      if (!(g.packs[i][k]->Pos - g.packs[i].front()->Pos == g.offsets[i][k])) return "a pack changed shape";
    for (std::size_t j = i + 1; j < g.packs.size(); ++j)
      if (PacksOverlap(g.packs[i], g.packs[j])) return "packs still overlap";
  }

  // A valid Delaunay triangulation, and connections spanning the ordinary rooms with their EMST.
  const auto ordinary = Ordinary(layout);
  const auto problems = testing::TriangulationProblems(layout.triangulation(), ordinary);
  if (!problems.empty()) return problems.front();
  std::set<std::pair<const VertexNode*, const VertexNode*>> unique;
  // Ordering the two ends makes an edge listed as (a, b) and again as (b, a) count once.
  for (const DTEdge& e : layout.finalEdges()) unique.insert(std::minmax<const VertexNode*>(e.v0, e.v1));
  std::vector<std::pair<const VertexNode*, const VertexNode*>> all;
  for (std::size_t i = 0; i < ordinary.size(); ++i)
    for (std::size_t j = i + 1; j < ordinary.size(); ++j) all.push_back({ordinary[i], ordinary[j]});
  // The web may hold more edges than a tree. Its own shortest tree is as long as the one over all
  // pairs only if the web contains a minimum spanning tree. Lengths are compared instead of edges
  // because equal distances can allow several such trees, with a small tolerance for rounding in
  // the sums.
  const double web = SpanningLength(ordinary, {unique.begin(), unique.end()});
  if (web < 0) return "connections leave an ordinary room out";
  if (std::fabs(web - SpanningLength(ordinary, all)) > 1e-6) return "connections miss the EMST";

  // Every connection carved once: the web's pairs plus one attachment per custom room.
  for (const VertexNode* room : layout.rooms())
    if (!room->Connections.empty()) return "connections left after carving";
  // For example, 9 distinct pairs and 3 custom rooms must take exactly 12 searches.
  if (layout.stats().searches != static_cast<int>(unique.size()) + countRooms)
    return "wrong number of searches";

  // Arenas: band of 3 (or floor where opened), floor ring three deep, centre of 4.
  for (const VertexNode* arena : g.plan.arenaList) {
    // Pos is the middle, with half the size rounded down: a room 14 wide at x 20 covers 13 to 26.
    const Int2 lo = arena->Pos - Int2{arena->Size.x / 2, arena->Size.y / 2};
    for (int x = 0; x < arena->Size.x; ++x)
      for (int y = 0; y < arena->Size.y; ++y) {
        // Distance to the arena's nearest edge: 0 and 1 are the band, 2 to 4 the floor ring, 5 and
        // more the centre.
        const int depth = std::min({x, y, arena->Size.x - 1 - x, arena->Size.y - 1 - y});
        const int code = at(lo + Int2{x, y});
        if (depth < 2 && code != cell::kBand && code != cell::kFloor) return "arena band holds another code";
        if (depth >= 2 && depth < 5 && code != cell::kFloor) return "arena floor ring holds another code";
        if (depth >= 5 && code != cell::kCentre) return "arena centre holds another code";
      }
  }

  // Sealed: nothing walkable touches an empty cell or the grid's outer ring.
  for (int x = 0; x < grid.Width(); ++x)
    for (int y = 0; y < grid.Height(); ++y) {
      const int code = grid.GetCell(x, y);
      // Custom cells are not counted as open, in line with CreateWalls, which puts no walls around
      // them.
      const bool open = code == cell::kFloor || code == cell::kBand || code == cell::kCorridor;
      if (open && (x == 0 || y == 0 || x == grid.Width() - 1 || y == grid.Height() - 1))
        return "floor on the grid's edge";
      if (code != cell::kEmpty) continue;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          // Diagonal neighbours count too, so corners must be closed. Positions past the edge read
          // as kOutside and match none of the three codes.
          const int n = grid.GetCell(x + dx, y + dy);
          if (n == cell::kFloor || n == cell::kBand || n == cell::kCorridor) return "empty cell beside floor";
        }
    }

  // Reachable: the floor ring of every arena and some cell of every other room.
  const auto reached = Flood(grid, layout.GetRoom(0).Pos - lowest);
  auto wasReached = [&](Int2 layoutCell) {
    const Int2 c = layoutCell - lowest;
    // The range check has to come first, since it guards the index into reached.
    return grid.Valid(c.x, c.y) && reached[static_cast<std::size_t>(c.x) * grid.Height() + c.y];
  };
  for (const VertexNode* room : layout.rooms()) {
    const Int2 lo = room->Pos - Int2{room->Size.x / 2, room->Size.y / 2};
    const bool arena =
        std::find(g.plan.arenaList.begin(), g.plan.arenaList.end(), room) != g.plan.arenaList.end();
    bool any = false;
    for (int x = 0; x < room->Size.x; ++x)
      for (int y = 0; y < room->Size.y; ++y) {
        const int depth = std::min({x, y, room->Size.x - 1 - x, room->Size.y - 1 - y});
        const bool hit = wasReached(lo + Int2{x, y});
        // An arena needs every cell of its floor ring reached, so a ring cut in two fails even if
        // a corridor touches one part. Other rooms pass with a single reached cell.
        if (arena && depth >= 2 && depth < 5 && !hit) return "part of an arena's floor ring is unreachable";
        any |= hit;
      }
    if (!any) return "a room is unreachable";
  }
  return {};
}

bool SameLevel(const DTRoomCorridors& a, const DTRoomCorridors& b) {
  // Equal counts are established first, because the loop uses a's indices on both layouts.
  if (a.CountRooms() != b.CountRooms()) return false;
  for (int i = 0; i < a.CountRooms(); ++i)
    if (!(a.GetRoom(i).Pos == b.GetRoom(i).Pos) || !(a.GetRoom(i).Size == b.GetRoom(i).Size)) return false;
  const DTGrid &ga = a.grid(), &gb = b.grid();
  // The lowest corner is compared as well: the same cells at another place in the layout would be
  // a different level.
  if (ga.Width() != gb.Width() || ga.Height() != gb.Height() || ga.lowestX() != gb.lowestX() ||
      ga.lowestY() != gb.lowestY())
    return false;
  for (int x = 0; x < ga.Width(); ++x)
    for (int y = 0; y < ga.Height(); ++y)
      if (ga.GetCell(x, y) != gb.GetCell(x, y)) return false;
  return true;
}

TEST(GenerationProperties, ThousandSeedsOfThePlayLayout) {
  const RoomSizes sizes = testing::DefaultSizes();
  int retried = 0;
  for (std::uint32_t seed = 0; seed < 1000; ++seed) {
    // A new one for each seed, so neither rooms nor the attempt count carry over.
    Generated g;
    Generate(g, sizes, seed);
    ASSERT_EQ(g.status, GenerationStatus::Success) << "seed " << seed << ": " << Describe(g.status);
    retried += g.attempts > 1;
    const std::string broken = CheckLevel(g, sizes.countRooms);
    ASSERT_TRUE(broken.empty()) << "seed " << seed << ": " << broken;

    if (seed % 4 == 0) {
      // The entry point draws the same level from the same seed, every time.
      DTRoomCorridors again;
      Random random(seed);
      const LevelLayout level = GenerateLevelLayout(again, sizes, random);
      ASSERT_EQ(level.status, GenerationStatus::Success);
      // Equal attempts show that the loop in Generate retries just as the entry point does,
      // including on seeds that needed more than one try.
      EXPECT_EQ(level.attempts, g.attempts);
      EXPECT_TRUE(SameLevel(g.layout, again)) << "seed " << seed;
    }
  }
  EXPECT_LT(retried, 50);  // regeneration is a rare safety net
}

TEST(GenerationProperties, ManyArenasStayValid) {
  for (int arenas : {6, 12}) {
    RoomSizes sizes = testing::DefaultSizes();
    sizes.countRooms = arenas;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      Generated g;
      Generate(g, sizes, seed);
      ASSERT_EQ(g.status, GenerationStatus::Success) << arenas << " arenas, seed " << seed;
      // The arena count is passed on because each arena adds one search to the expected total.
      const std::string broken = CheckLevel(g, arenas);
      ASSERT_TRUE(broken.empty()) << arenas << " arenas, seed " << seed << ": " << broken;
    }
  }
}

}  // namespace
}  // namespace quarnel::levels
