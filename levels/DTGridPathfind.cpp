/*
 * Searches a grid for wide corridors with a binary heap, using costs that favour cells already in
 * use. BeginSearch seeds the start cell, each SearchStep closes one node and has Expand relax its
 * neighbours, and FindPath runs the steps to the end under a limit. Outdated heap entries are
 * skipped when they surface instead of being removed. BeginSearch must come before SearchStep, and
 * it discards the previous path.
 */
#include "levels/DTGridPathfind.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Error.h"

namespace quarnel::levels {

namespace {

constexpr float kUnreached = 2147483648.0f;

// Folds every used code to 1 while empty stays 0 and outside stays -1, so floor beside corridor
// does not count as a change of class.
int Class(int code) {
  return std::min(code, 1);
}

}  // namespace

DTGridPathfind::DTGridPathfind(const DTGrid& grid)
    : _grid(grid),
      _clearance(grid),
      _nodes(static_cast<std::size_t>(grid.Width()) * grid.Height()),
      _stepLimit(std::max(kMinStepLimit, grid.Width() * grid.Height())) {}

DTGridPathfind::DTGridNode& DTGridPathfind::Node(int index) {
  DTGridNode& n = _nodes[index];
  // A node last touched by an earlier search is reset on first use here, which spares clearing the
  // whole array for each search.
  if (n.search != _search) n = DTGridNode{kUnreached, 0.0f, 0.0f, -1, -1, _search, false};
  return n;
}

bool DTGridPathfind::HasOtherCellDir(Int2 node, int originCell, int rad, Int2 dir) const {
  const int origin = Class(originCell);
  for (;;) {
    if (Class(_grid.GetCell(node.x, node.y)) != origin) return true;
    // With rad 2 the cell itself and up to two more are tested; meeting the border row or column
    // ends the scan as uniform.
    if (rad <= 0) return false;
    node += dir;
    if (!Interior(node.x, node.y)) return false;
    --rad;
  }
}

bool DTGridPathfind::HasOtherCell(Int2 node, int originCell, int rad, Int2 dir) const {
  return HasOtherCellDir(node, originCell, rad, dir) || HasOtherCellDir(node, originCell, rad, Int2{} - dir);
}

void DTGridPathfind::Open(int index, float key) {
  DTGridNode& n = _nodes[index];
  // A node reached again at a lower cost keeps its first order number; its older heap entry stays
  // behind with a key that no longer matches.
  if (n.openOrder < 0) n.openOrder = _openCount++;
  _heap.push_back(OpenEntry{key, n.openOrder, index});
  std::push_heap(_heap.begin(), _heap.end(), Later{});
}

PathStatus DTGridPathfind::FindPath(int startX, int startY, int endX, int endY, int width, int obs) {
  BeginSearch(startX, startY, endX, endY, width, obs);
  // Must follow BeginSearch, which sets the limit to 0, meaning unlimited.
  _limit = _stepLimit;
  while (SearchStep()) {
  }
  return _status;
}

void DTGridPathfind::BeginSearch(int startX, int startY, int endX, int endY, int width, int obs) {
  if (!_grid.Valid(startX, startY) || !_grid.Valid(endX, endY))
    throw Error("Path search from a cell outside the grid", "search between cells of the grid only");
  ++_search;
  _heap.clear();
  _pathNodes.clear();
  _openCount = 0;
  _steps = 0;
  _pathCost = 0.0f;
  _currentRadius = width;
  _end = IndexOf(endX, endY);
  _endCell = Int2{endX, endY};
  _obs = obs;
  _limit = 0;
  _status = PathStatus::NoPath;
  _searching = true;
  const int start = IndexOf(startX, startY);
  DTGridNode& s = Node(start);
  s.gVal = 0.0f;
  s.hVal = static_cast<float>(std::abs(endX - startX) + std::abs(endY - startY));
  Open(start, s.CheckValue());
}

bool DTGridPathfind::SearchStep() {
  while (_searching && !_heap.empty()) {
    std::pop_heap(_heap.begin(), _heap.end(), Later{});
    const OpenEntry entry = _heap.back();
    _heap.pop_back();
    DTGridNode& c = _nodes[entry.node];
    if (c.closed || entry.key != c.CheckValue()) continue;  // superseded by a better entry
    ++_steps;
    if (entry.node == _end) {
      _pathCost = c.gVal;
      // The start node has prevNode -1, which ends this walk back. An index is x * Height + y, so
      // division gives x and the remainder y.
      for (int at = _end; at >= 0; at = _nodes[at].prevNode)
        _pathNodes.push_back(Int2{at / _grid.Height(), at % _grid.Height()});
      std::reverse(_pathNodes.begin(), _pathNodes.end());
      _status = PathStatus::Found;
      _searching = false;
      return false;
    }
    c.closed = true;
    Expand(entry.node, _endCell, _obs);
    if (_limit > 0 && _steps > _limit) {
      _status = PathStatus::StepLimit;
      _searching = false;
      return false;
    }
    return true;
  }
  _searching = false;
  return false;
}

Routine DTGridPathfind::FindDebugPath(int startX, int startY, int endX, int endY, int width, int obs,
                                      std::function<void()> cellDraw) {
  BeginSearch(startX, startY, endX, endY, width, obs);
  while (SearchStep()) {
    if (cellDraw) cellDraw();
    co_await WaitRealSeconds{0.005f};
  }
  if (cellDraw) cellDraw();
}

DTGridPathfind::NodeState DTGridPathfind::NodeAt(int x, int y) const {
  if (_search == 0 || !_grid.Valid(x, y)) return {};
  const DTGridNode& n = _nodes[IndexOf(x, y)];
  if (n.search != _search || n.gVal == kUnreached) return {};
  return {true, n.closed, n.gVal, n.hVal, n.cVal};
}

void DTGridPathfind::Expand(int current, Int2 end, int obs) {
  const Int2 c{current / _grid.Height(), current % _grid.Height()};
  const float currentG = _nodes[current].gVal;
  static constexpr Int2 kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const Int2 d : kNeighbours) {
    const Int2 n = c + d;
    if (!_grid.Valid(n.x, n.y)) continue;
    const int index = IndexOf(n.x, n.y);
    DTGridNode& node = Node(index);
    if (node.closed || !_clearance.ValidCells(n.x, n.y, _currentRadius + 2, obs)) continue;
    // Swapping the components turns the step sideways: a step of (1, 0) is checked along (0, 1),
    // across the corridor.
    const Int2 q{d.y, d.x};
    const int code = _grid.GetCell(n.x, n.y);
    const float raw = Class(code) != 0 ? CHECKWHITE : COSTBLACK;
    // Only the running cost is lifted to 0.1; the raw value still enters the heap key through
    // cVal. From a cost of 3, a used cell gets total 3.1 and key 3.1 + h - 50, while an empty one
    // gets 4 and 4 + h + 1.
    const float step = std::max(COSTWHITE, raw);
    bool straddle = HasOtherCell(n, code, _currentRadius, q);
    // Look ahead along the step: the cross-sections the corridor is about to enter.
    Int2 ahead = n;
    const int repeats = _currentRadius + (code == 0 ? 1 : 0);
    for (int r = 0; r < repeats && !straddle; ++r) {
      if (!Interior(ahead.x + d.x, ahead.y + d.y)) continue;
      ahead += d;
      const int aheadCode = _grid.GetCell(ahead.x, ahead.y);
      straddle = HasOtherCell(ahead, aheadCode, _currentRadius + (aheadCode == 0 ? 1 : 0), q);
    }
    const float t = (step + (straddle ? COSTINTER : 0.0f)) + currentG;
    // Strictly smaller, so among routes of equal cost the first one found keeps its predecessor.
    if (t < node.gVal) {
      node.gVal = t;
      node.hVal = static_cast<float>(std::abs(end.x - n.x) + std::abs(end.y - n.y));
      node.cVal = raw;
      node.prevNode = current;
      Open(index, node.CheckValue());
    }
  }
}

}  // namespace quarnel::levels
