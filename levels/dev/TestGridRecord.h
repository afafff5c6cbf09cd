#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/Int2.h"
#include "platform/core/Math.h"

namespace quarnel {
class Preferences;
}

namespace quarnel::levels {

// The grid bench's stored record (TestGrid.SaveObj), one JSON string preference.
struct TestGridSaveObj {
  static constexpr const char* GRIDSAVE = "GRIDSAVE";
  static constexpr const char* PATHFINDLAST = "PATHFINDLAST";

  int sizeX = 0, sizeY = 0, minX = 0, minY = 0;  // written by the path search's record only
  Int2 choosen1, choosen2;
  Vector3 camPos;
  float ort = 0;  // 0: not set
  std::vector<int> grid;

  std::string ToJson() const;
  // A damaged or foreign record reads as far as it goes; fields it lacks keep their defaults.
  static TestGridSaveObj FromJson(std::string_view text);
};

// The bench's record of a grid: entry x * width + y for cell (x, y).
std::vector<int> FlattenGrid(const DTGrid& grid);
// Entry i goes to cell (i / width, i mod width), codes other than 0 and 6 as 1; entries outside are
// ignored.
void RestoreGrid(DTGrid& grid, const std::vector<int>& cells);
// The path search's last grid under "PATHFINDLAST" (the search's SavePrev).
void SavePrev(const DTGrid& grid, Preferences& preferences);

}  // namespace quarnel::levels
