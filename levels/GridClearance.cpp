/*
 * Tests whether the square around a cell is free of an obstacle code. ValidCells rejects squares
 * that leave the grid, gets a current table from TableFor and lets Count read four sums from it.
 * Tables are refreshed on demand by comparing the grid's change counter, while ValidCellsRecursive
 * works from the cells alone.
 */
#include "levels/GridClearance.h"

#include <algorithm>

namespace quarnel::levels {

bool ClearanceTable::ValidCells(int x, int y, int rad, int obs) {
  if (rad <= 0) return _grid.GetCell(x, y) != obs;
  // Also keeps Count inside the table: with width 10 and rad 2, x may be 2 to 7.
  if (x < rad || x > _grid.Width() - 1 - rad || y < rad || y > _grid.Height() - 1 - rad) return false;
  return Count(TableFor(obs), x - rad, y - rad, x + rad, y + rad) == 0;
}

const ClearanceTable::Table& ClearanceTable::TableFor(int obs) {
  auto it = std::find_if(_tables.begin(), _tables.end(), [obs](const Table& t) { return t.obs == obs; });
  if (it == _tables.end()) {
    // One more than the current counter, so the check below finds the new table stale and fills
    // it.
    _tables.push_back(Table{obs, _grid.ChangeCount(obs) + 1, {}});
    it = _tables.end() - 1;
  }
  if (it->changes == _grid.ChangeCount(obs)) return *it;
  const int width = _grid.Width(), height = _grid.Height();
  it->changes = _grid.ChangeCount(obs);
  it->sums.assign(static_cast<std::size_t>(width + 1) * (height + 1), 0);
  for (int i = 0; i < width; ++i) {
    int column = 0;
    for (int j = 0; j < height; ++j) {
      column += _grid.GetCell(i, j) == obs;
      // The sum at (i, j) counts obstacles in columns below i and rows below j; row and column 0
      // stay 0, so Count needs no edge cases.
      it->sums[static_cast<std::size_t>(i + 1) * (height + 1) + j + 1] =
          it->sums[static_cast<std::size_t>(i) * (height + 1) + j + 1] + column;
    }
  }
  return *it;
}

int ClearanceTable::Count(const Table& table, int x0, int y0, int x1, int y1) const {
  const int h1 = _grid.Height() + 1;
  auto at = [&](int i, int j) { return table.sums[static_cast<std::size_t>(i) * h1 + j]; };
  // For cells 2 to 4 on both axes this is at(5, 5) - at(2, 5) - at(5, 2) + at(2, 2), the last term
  // restoring the corner subtracted twice.
  return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
}

bool ValidCellsRecursive(const DTGrid& grid, int x, int y, int rad, int obs) {
  if (grid.GetCell(x, y) == obs) return false;
  if (rad <= 0) return true;
  if (x <= 0 || x >= grid.Width() - 1 || y <= 0 || y >= grid.Height() - 1) return false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx != 0 || dy != 0) && !ValidCellsRecursive(grid, x + dx, y + dy, rad - 1, obs)) return false;
  return true;
}

}  // namespace quarnel::levels
