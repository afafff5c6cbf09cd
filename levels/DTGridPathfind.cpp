#include "levels/DTGridPathfind.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Error.h"

namespace quarnel::levels {

namespace {

constexpr float kUnreached = 2147483648.0f;

int Class(int code) {
  return std::min(code, 1);
}

}  // namespace

DTGridPathfind::DTGridPathfind(const DTGrid& grid)
    : grid_(grid),
      clearance_(grid),
      nodes_(static_cast<std::size_t>(grid.Width()) * grid.Height()),
      stepLimit_(std::max(kMinStepLimit, grid.Width() * grid.Height())) {}

DTGridPathfind::DTGridNode& DTGridPathfind::Node(int index) {
  DTGridNode& n = nodes_[index];
  if (n.search != search_) n = DTGridNode{kUnreached, 0.0f, 0.0f, -1, -1, search_, false};
  return n;
}

bool DTGridPathfind::HasOtherCellDir(Int2 node, int originCell, int rad, Int2 dir) const {
  const int origin = Class(originCell);
  for (;;) {
    if (Class(grid_.GetCell(node.x, node.y)) != origin) return true;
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
  DTGridNode& n = nodes_[index];
  if (n.openOrder < 0) n.openOrder = openCount_++;
  heap_.push_back(OpenEntry{key, n.openOrder, index});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

PathStatus DTGridPathfind::FindPath(int startX, int startY, int endX, int endY, int width, int obs) {
  BeginSearch(startX, startY, endX, endY, width, obs);
  limit_ = stepLimit_;
  while (SearchStep()) {
  }
  return status_;
}

void DTGridPathfind::BeginSearch(int startX, int startY, int endX, int endY, int width, int obs) {
  if (!grid_.Valid(startX, startY) || !grid_.Valid(endX, endY))
    throw Error("Path search from a cell outside the grid", "search between cells of the grid only");
  ++search_;
  heap_.clear();
  pathNodes_.clear();
  openCount_ = 0;
  steps_ = 0;
  pathCost_ = 0.0f;
  currentRadius_ = width;
  end_ = IndexOf(endX, endY);
  endCell_ = Int2{endX, endY};
  obs_ = obs;
  limit_ = 0;
  status_ = PathStatus::NoPath;
  searching_ = true;
  const int start = IndexOf(startX, startY);
  DTGridNode& s = Node(start);
  s.gVal = 0.0f;
  s.hVal = static_cast<float>(std::abs(endX - startX) + std::abs(endY - startY));
  Open(start, s.CheckValue());
}

bool DTGridPathfind::SearchStep() {
  while (searching_ && !heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    const OpenEntry entry = heap_.back();
    heap_.pop_back();
    DTGridNode& c = nodes_[entry.node];
    if (c.closed || entry.key != c.CheckValue()) continue;  // superseded by a better entry
    ++steps_;
    if (entry.node == end_) {
      pathCost_ = c.gVal;
      for (int at = end_; at >= 0; at = nodes_[at].prevNode)
        pathNodes_.push_back(Int2{at / grid_.Height(), at % grid_.Height()});
      std::reverse(pathNodes_.begin(), pathNodes_.end());
      status_ = PathStatus::Found;
      searching_ = false;
      return false;
    }
    c.closed = true;
    Expand(entry.node, endCell_, obs_);
    if (limit_ > 0 && steps_ > limit_) {
      status_ = PathStatus::StepLimit;
      searching_ = false;
      return false;
    }
    return true;
  }
  searching_ = false;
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
  if (search_ == 0 || !grid_.Valid(x, y)) return {};
  const DTGridNode& n = nodes_[IndexOf(x, y)];
  if (n.search != search_ || n.gVal == kUnreached) return {};
  return {true, n.closed, n.gVal, n.hVal, n.cVal};
}

void DTGridPathfind::Expand(int current, Int2 end, int obs) {
  const Int2 c{current / grid_.Height(), current % grid_.Height()};
  const float currentG = nodes_[current].gVal;
  static constexpr Int2 kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const Int2 d : kNeighbours) {
    const Int2 n = c + d;
    if (!grid_.Valid(n.x, n.y)) continue;
    const int index = IndexOf(n.x, n.y);
    DTGridNode& node = Node(index);
    if (node.closed || !clearance_.ValidCells(n.x, n.y, currentRadius_ + 2, obs)) continue;
    const Int2 q{d.y, d.x};
    const int code = grid_.GetCell(n.x, n.y);
    const float raw = Class(code) != 0 ? CHECKWHITE : COSTBLACK;
    const float step = std::max(COSTWHITE, raw);
    bool straddle = HasOtherCell(n, code, currentRadius_, q);
    // Look ahead along the step: the cross-sections the corridor is about to enter.
    Int2 ahead = n;
    const int repeats = currentRadius_ + (code == 0 ? 1 : 0);
    for (int r = 0; r < repeats && !straddle; ++r) {
      if (!Interior(ahead.x + d.x, ahead.y + d.y)) continue;
      ahead += d;
      const int aheadCode = grid_.GetCell(ahead.x, ahead.y);
      straddle = HasOtherCell(ahead, aheadCode, currentRadius_ + (aheadCode == 0 ? 1 : 0), q);
    }
    const float t = (step + (straddle ? COSTINTER : 0.0f)) + currentG;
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
