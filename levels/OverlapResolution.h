#pragma once

#include <vector>

#include "levels/VertexNode.h"

namespace quarnel::levels {

using RoomPack = std::vector<VertexNode*>;

// Passes allowed before the overlap resolution gives up; layouts of play settle in under a hundred.
inline constexpr int kMaxOverlapPasses = 10000;

// The outcome of OverlapCheck; passes counts the passes it took.
struct OverlapResult {
  bool resolved = false;  // no two packs' grown boxes meet any more
  int passes = 0;
};

// A summed push taken to whole cells, halves going to the even neighbour.
Int2 WholeCellStep(Vector2 push);
// Groups joined rooms into packs, depth first along Connections, in room order.
std::vector<RoomPack> FormPacks(const std::vector<VertexNode*>& rooms);
// One pack's share of a pass: pushed away from every pack whose grown box meets its own, in whole cells.
// True when the pack moved.
bool ShiftOverlapRoom(std::size_t pack, std::vector<RoomPack>& packs);
// Moves whole packs until no two packs' boxes (rooms grown by 10 cells) meet. A pass in which nothing
// moves while boxes still meet nudges the later pack of the first such pair one cell apart. Gives up
// after kMaxOverlapPasses passes.
OverlapResult OverlapCheck(const std::vector<VertexNode*>& rooms);
// True when the grown boxes of the two packs meet (touching counts).
bool PacksOverlap(const RoomPack& a, const RoomPack& b);

}  // namespace quarnel::levels
