#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/GridClearance.h"
#include "levels/Int2.h"
#include "platform/core/Routine.h"

namespace quarnel::levels {

// How a corridor search ended.
enum class PathStatus {
  Found,
  NoPath,     // the open list ran empty
  StepLimit,  // more expansion steps than the limit
};

// Best-first search over the four axis neighbours for wide corridors: path cells keep clearance from
// obstacle cells and the border, used cells are far cheaper to step on than empty ones, and a step whose
// cross-section straddles used and empty cells pays a heavy penalty. One object serves every search over
// one grid object (its node array is reused); make a new one when the grid is replaced.
class DTGridPathfind {
 public:
  static constexpr float CHECKWHITE = -50.0f;
  static constexpr float COSTBLACK = 1.0f;
  static constexpr float COSTWHITE = 0.1f;
  static constexpr float COSTINTER = 2000.0f;
  // The limit grows with the grid so that a search with no path always ends by exhausting it.
  static constexpr int kMinStepLimit = 100000;

  explicit DTGridPathfind(const DTGrid& grid);

  // Searches from grid cell start to grid cell end for a corridor of half-width width; cells whose code
  // is obs are obstacles. Throws Error when either cell lies outside the grid.
  PathStatus FindPath(int startX, int startY, int endX, int endY, int width, int obs);

  // The same search one expansion at a time, for the grid bench: Begin, then SearchStep until it returns
  // false; status() tells how it ended. A search begun this way has no step limit.
  void BeginSearch(int startX, int startY, int endX, int endY, int width, int obs);
  bool SearchStep();
  PathStatus status() const { return status_; }
  // The stepped search as a routine: one step per resumption, then cellDraw and a wait of 0.005 s of real
  // time, until the open list is empty or the end is reached.
  Routine FindDebugPath(int startX, int startY, int endX, int endY, int width, int obs,
                        std::function<void()> cellDraw);

  // What the current search knows of a cell: reached (a cost was found), and then open or closed.
  struct NodeState {
    bool reached = false;
    bool closed = false;
    float gVal = 0, hVal = 0, cVal = 0;
  };
  NodeState NodeAt(int x, int y) const;

  // The last path found, start to end, in grid cells; empty when the last search found none. Owned by the
  // search and rewritten by the next one.
  const std::vector<Int2>& pathNodes() const { return pathNodes_; }
  // Cost of the last path found (the end cell's best total).
  float pathCost() const { return pathCost_; }
  // Expansion steps taken by the last search.
  int steps() const { return steps_; }
  int stepLimit() const { return stepLimit_; }

 private:
  struct DTGridNode {
    float gVal, hVal, cVal;
    int prevNode;
    int openOrder;  // position in the open list, in the order nodes were first opened
    std::uint32_t search;
    bool closed;
    float CheckValue() const { return (gVal + hVal) + cVal; }
  };
  struct OpenEntry {
    float key;
    int openOrder;
    int node;
  };

  // Heap order: smallest key first; among equal keys the node opened last, as a backward scan of the
  // open list for a strictly smaller value would pick.
  struct Later {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
      return a.key > b.key || (a.key == b.key && a.openOrder < b.openOrder);
    }
  };
  DTGridNode& Node(int index);
  int IndexOf(int x, int y) const { return x * grid_.Height() + y; }
  bool Interior(int x, int y) const {
    return x > 0 && x < grid_.Width() - 1 && y > 0 && y < grid_.Height() - 1;
  }
  bool HasOtherCell(Int2 node, int originCell, int rad, Int2 dir) const;
  bool HasOtherCellDir(Int2 node, int originCell, int rad, Int2 dir) const;
  void Open(int index, float key);
  void Expand(int current, Int2 end, int obs);

  const DTGrid& grid_;
  ClearanceTable clearance_;
  std::vector<DTGridNode> nodes_;
  std::vector<OpenEntry> heap_;
  std::vector<Int2> pathNodes_;
  std::uint32_t search_ = 0;
  int openCount_ = 0;
  int currentRadius_ = 0;
  int steps_ = 0;
  float pathCost_ = 0.0f;
  int stepLimit_;
  // The search under way: its end, obstacle code, limit and outcome.
  int end_ = 0;
  Int2 endCell_;
  int obs_ = 0;
  int limit_ = 0;
  PathStatus status_ = PathStatus::NoPath;
  bool searching_ = false;
};

}  // namespace quarnel::levels
