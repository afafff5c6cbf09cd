#pragma once

#include <cstdint>
#include <vector>

#include "levels/DTGrid.h"

namespace quarnel::levels {

// Answers the search's clearance test in constant time: a cell is clear at radius rad when every cell
// within Chebyshev distance rad - 1 is interior (not on the border ring) and no cell within rad has the
// obstacle code. Counts of obstacle cells come from a prefix-sum table per obstacle code, rebuilt only
// when cells change to or from that code. Serves one grid object; make a new one when the grid is replaced.
class ClearanceTable {
 public:
  explicit ClearanceTable(const DTGrid& grid) : _grid(grid) {}

  // (x, y) must lie in the grid.
  bool ValidCells(int x, int y, int rad, int obs);

 private:
  struct Table {
    int obs;
    std::uint32_t changes;
    std::vector<int> sums;  // (width + 1) x (height + 1), column-major like the grid
  };
  const Table& TableFor(int obs);
  int Count(const Table& table, int x0, int y0, int x1, int y1) const;

  const DTGrid& _grid;
  std::vector<Table> _tables;
};

// The clearance test as a plain recursion (8^rad cell visits): the cell's code differs from obs and,
// when rad > 0, the cell is interior and all eight neighbours pass at rad - 1. The reference the fast
// table is checked and measured against.
bool ValidCellsRecursive(const DTGrid& grid, int x, int y, int rad, int obs);

}  // namespace quarnel::levels
