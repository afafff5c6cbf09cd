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
  PathStatus status() const { return _status; }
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
  const std::vector<Int2>& pathNodes() const { return _pathNodes; }
  // Cost of the last path found (the end cell's best total).
  float pathCost() const { return _pathCost; }
  // Expansion steps taken by the last search.
  int steps() const { return _steps; }
  int stepLimit() const { return _stepLimit; }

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
  int IndexOf(int x, int y) const { return x * _grid.Height() + y; }
  bool Interior(int x, int y) const {
    return x > 0 && x < _grid.Width() - 1 && y > 0 && y < _grid.Height() - 1;
  }
  bool HasOtherCell(Int2 node, int originCell, int rad, Int2 dir) const;
  bool HasOtherCellDir(Int2 node, int originCell, int rad, Int2 dir) const;
  void Open(int index, float key);
  void Expand(int current, Int2 end, int obs);

  const DTGrid& _grid;
  ClearanceTable _clearance;
  std::vector<DTGridNode> _nodes;
  std::vector<OpenEntry> _heap;
  std::vector<Int2> _pathNodes;
  std::uint32_t _search = 0;
  int _openCount = 0;
  int _currentRadius = 0;
  int _steps = 0;
  float _pathCost = 0.0f;
  int _stepLimit;
  // The search under way: its end, obstacle code, limit and outcome.
  int _end = 0;
  Int2 _endCell;
  int _obs = 0;
  int _limit = 0;
  PathStatus _status = PathStatus::NoPath;
  bool _searching = false;
};

}  // namespace quarnel::levels
