/*
 * Converts the grid bench's record to and from JSON text, and a DTGrid to and from a flat list of
 * cell codes. ToJson and FromJson must agree on every key, because a key missing on reading
 * silently yields its default. FlattenGrid, RestoreGrid and SavePrev likewise share one cell
 * order, so changing it in one of them scrambles grids that another wrote.
 */
#include "levels/dev/TestGridRecord.h"

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "platform/engine/Preferences.h"

namespace quarnel::levels {

namespace {
Json Vec(Int2 v) {
  return Json{{"x", v.x}, {"y", v.y}};
}
Json Vec(Vector3 v) {
  return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
template <class T>
T Read(const Json& json, const char* key, T fallback) {
  // A missing key and a value of the wrong type are treated alike, so a text where a number
  // belongs gives the fallback instead of throwing from get.
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number()) return fallback;
  return it->get<T>();
}
Int2 ReadInt2(const Json& json, const char* key) {
  const auto it = json.find(key);
  // Each coordinate falls back to 0 separately: an object holding just x = 7 reads as (7, 0).
  if (it == json.end() || !it->is_object()) return {};
  return {Read(*it, "x", 0), Read(*it, "y", 0)};
}
}  // namespace

std::string TestGridSaveObj::ToJson() const {
  Json json{{"sizeX", sizeX},
            {"sizeY", sizeY},
            {"minX", minX},
            {"minY", minY},
            {"choosen1", Vec(choosen1)},
            {"choosen2", Vec(choosen2)},
            {"camPos", Vec(camPos)},
            {"ort", ort},
            {"grid", grid}};
  return json.dump();
}

TestGridSaveObj TestGridSaveObj::FromJson(std::string_view text) {
  TestGridSaveObj record;
  Json json;
  try {
    json = ParseJson(text, "the grid bench's record");
  } catch (const Error&) {
    // Unparsable text ends here with the default record, so callers get no exception and see an
    // empty grid list.
    return record;
  }
  if (!json.is_object()) return record;
  record.sizeX = Read(json, "sizeX", 0);
  record.sizeY = Read(json, "sizeY", 0);
  record.minX = Read(json, "minX", 0);
  record.minY = Read(json, "minY", 0);
  record.choosen1 = ReadInt2(json, "choosen1");
  record.choosen2 = ReadInt2(json, "choosen2");
  if (const auto cam = json.find("camPos"); cam != json.end() && cam->is_object())
    record.camPos = {Read(*cam, "x", 0.0f), Read(*cam, "y", 0.0f), Read(*cam, "z", 0.0f)};
  record.ort = Read(json, "ort", 0.0f);
  if (const auto cells = json.find("grid"); cells != json.end() && cells->is_array())
    for (const Json& c : *cells) record.grid.push_back(c.is_number_integer() ? c.get<int>() : 0);
  return record;
}

std::vector<int> FlattenGrid(const DTGrid& grid) {
  // The cast comes before the multiplication so that the cell count is computed in size_t rather
  // than int.
  std::vector<int> cells(static_cast<std::size_t>(grid.Width()) * grid.Height(), 0);
  for (int x = 0; x < grid.Width(); ++x)
    for (int y = 0; y < grid.Height(); ++y) {
      const std::size_t i = static_cast<std::size_t>(x) * grid.Width() + y;
      if (i < cells.size()) cells[i] = grid.GetCell(x, y);
    }
  return cells;
}

void RestoreGrid(DTGrid& grid, const std::vector<int>& cells) {
  // The width is the divisor below, so an empty grid must leave before the loop.
  if (grid.Width() <= 0) return;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int code = cells[i] == cell::kEmpty || cells[i] == cell::kCustom ? cells[i] : cell::kFloor;
    // Inverse of FlattenGrid's index: at width 50, cell (2, 3) was stored at 2 * 50 + 3 = 103, and
    // 103 / 50 = 2 with remainder 3.
    grid.SetCell(static_cast<int>(i / grid.Width()), static_cast<int>(i % grid.Width()), code);
  }
}

// Fills in just the dimensions, the lowest corner and the cells; the chosen cells, camera position
// and ort are written with their defaults.
void SavePrev(const DTGrid& grid, Preferences& preferences) {
  TestGridSaveObj record;
  record.sizeX = grid.Width();
  record.sizeY = grid.Height();
  record.minX = grid.lowestX();
  record.minY = grid.lowestY();
  record.grid.resize(static_cast<std::size_t>(grid.Width()) * grid.Height(), 0);
  for (int x = 0; x < grid.Width(); ++x)
    for (int y = 0; y < grid.Height(); ++y) {
      const std::size_t i = static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * grid.Width();
      if (i < record.grid.size()) record.grid[i] = grid.GetCell(x, y);
    }
  preferences.SetString(TestGridSaveObj::PATHFINDLAST, record.ToJson());
}

}  // namespace quarnel::levels
