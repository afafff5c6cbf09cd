/*
 * Spreads out groups of joined rooms until their enlarged boxes no longer meet. OverlapCheck forms
 * the packs once, then repeats passes in which ShiftOverlapRoom pushes each pack away from its
 * neighbours; when pushes cancel out, NudgeStalemate breaks the tie. Moves are written straight
 * into the rooms' Pos, so they remain even if the pass limit is reached.
 */
#include "levels/OverlapResolution.h"

#include <algorithm>
#include <cmath>

namespace quarnel::levels {

namespace {

constexpr float kBoxGrowth = 10.0f;

struct Box {
  Vector2 min, max;
  Vector2 center() const { return (min + max) * 0.5f; }
};

// Growth adds 5 cells on each side: a 20 by 10 room reaches 15 and 10 cells from its centre. The
// infinite start values let the first room set the bounds.
Box PackBox(const RoomPack& pack) {
  Box box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const VertexNode* room : pack) {
    const Vector2 half{(static_cast<float>(room->Size.x) + kBoxGrowth) * 0.5f,
                       (static_cast<float>(room->Size.y) + kBoxGrowth) * 0.5f};
    const Vector2 c{room->X(), room->Y()};
    box.min = {std::min(box.min.x, c.x - half.x), std::min(box.min.y, c.y - half.y)};
    box.max = {std::max(box.max.x, c.x + half.x), std::max(box.max.y, c.y + half.y)};
  }
  return box;
}

// Touching counts as meeting, so packs come to rest only with a real gap between their grown
// boxes.
bool Intersects(const Box& a, const Box& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

void MovePack(RoomPack& pack, Int2 step) {
  for (VertexNode* room : pack) room->Pos += step;
}

// The room leaves the list before its connections are followed, which ends the recursion on loops.
// Connected rooms that are not in the list are ignored.
void CollectPack(VertexNode* room, std::vector<VertexNode*>& left, RoomPack& pack) {
  left.erase(std::find(left.begin(), left.end(), room));
  pack.push_back(room);
  for (VertexNode* next : room->Connections)
    if (std::find(left.begin(), left.end(), next) != left.end()) CollectPack(next, left, pack);
}

// Moves the later pack of the first overlapping pair one cell away from the earlier one. False when no
// packs overlap.
bool NudgeStalemate(std::vector<RoomPack>& packs) {
  for (std::size_t i = 0; i < packs.size(); ++i) {
    for (std::size_t j = i + 1; j < packs.size(); ++j) {
      if (!PacksOverlap(packs[i], packs[j])) continue;
      // The step follows the longer axis of the offset, with ties going to x: an offset of (-3, 2)
      // moves the pack by (-1, 0).
      const Vector2 d = PackBox(packs[j]).center() - PackBox(packs[i]).center();
      const Int2 step =
          std::fabs(d.x) >= std::fabs(d.y) ? Int2{d.x < 0 ? -1 : 1, 0} : Int2{0, d.y < 0 ? -1 : 1};
      MovePack(packs[j], step);
      return true;
    }
  }
  return false;
}

}  // namespace

Int2 WholeCellStep(Vector2 push) {
  // nearbyint rounds halves to even under the default rounding mode.
  return {static_cast<int>(std::nearbyint(push.x)), static_cast<int>(std::nearbyint(push.y))};
}

std::vector<RoomPack> FormPacks(const std::vector<VertexNode*>& rooms) {
  std::vector<VertexNode*> left = rooms;
  std::vector<RoomPack> packs;
  while (!left.empty()) {
    packs.emplace_back();
    CollectPack(left.front(), left, packs.back());
  }
  return packs;
}

bool PacksOverlap(const RoomPack& a, const RoomPack& b) {
  return Intersects(PackBox(a), PackBox(b));
}

// Sums one unit push for each overlapping pack. The move takes effect at once, so packs handled
// later in the same pass see the new position.
bool ShiftOverlapRoom(std::size_t pack, std::vector<RoomPack>& packs) {
  const Box own = PackBox(packs[pack]);
  Vector2 push;
  for (std::size_t other = 0; other < packs.size(); ++other) {
    if (other == pack) continue;
    const Box box = PackBox(packs[other]);
    if (!Intersects(own, box)) continue;
    const Vector2 away = (own.center() - box.center()).normalized();
    // Coincident centres push nothing; the later pack steps along +x so the pair can separate.
    if (away == Vector2{} && pack > other)
      push += Vector2{1.0f, 0.0f};
    else
      push += away;
  }
  // A push of (0.6, 0.8) becomes the step (1, 1). Opposite pushes such as (1, 0) and (-1, 0) add
  // up to zero, so false does not prove that the pack is free.
  const Int2 step = WholeCellStep(push);
  if (step == Int2{}) return false;
  MovePack(packs[pack], step);
  return true;
}

OverlapResult OverlapCheck(const std::vector<VertexNode*>& rooms) {
  std::vector<RoomPack> packs = FormPacks(rooms);
  OverlapResult result;
  while (result.passes < kMaxOverlapPasses) {
    // The final pass that finds nothing to do is counted too, so a layout without overlaps reports
    // 1.
    ++result.passes;
    bool moved = false;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) moved |= ShiftOverlapRoom(pack, packs);
    if (moved) continue;
    // Pushes that cancel out leave overlapping packs standing still.
    if (!NudgeStalemate(packs)) {
      result.resolved = true;
      return result;
    }
  }
  // The last allowed pass may itself have parted the packs, so they are tested once more before
  // giving up.
  for (std::size_t i = 0; i < packs.size(); ++i)
    for (std::size_t j = i + 1; j < packs.size(); ++j)
      if (PacksOverlap(packs[i], packs[j])) return result;
  result.resolved = true;
  return result;
}

}  // namespace quarnel::levels
