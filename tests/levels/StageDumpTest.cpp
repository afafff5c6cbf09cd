// The headless dump of a generated stage that people debugging levels read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "levels/dev/StageDump.h"

namespace quarnel::levels {
namespace {

// getline drops the line breaks and adds no empty entry after a final one, so lines.back() is the
// last row printed; blank lines in between stay as empty entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(LevelSceneTest, TheStageDumpShowsTheOutcomeTheRoomsAndEveryGridRow) {
  const SCRAllLocations shipped = SCRAllLocations::Load(h.engine().resources());
  for (std::size_t location = 0; location < shipped.locations.size(); ++location)
    for (const bool boss : {false, true}) {
      SCOPED_TRACE("location " + std::to_string(location) + (boss ? ", boss stage" : ", first stage"));
      std::ostringstream out;
      // Seed 7 must stay equal to the one given to Random below, or the dump is compared with
      // another stage's plan.
      ASSERT_TRUE(DumpStage(shipped, {7, static_cast<int>(location), boss}, out)) << out.str();
      const std::vector<std::string> lines = Lines(out.str());
      // Must stop the test on failure, since lines[0] and lines[1] are read without further
      // checks.
      ASSERT_GT(lines.size(), 5u);
      EXPECT_NE(lines[0].find(boss ? "boss room" : "finish room"), std::string::npos) << lines[0];
      EXPECT_EQ(lines[1].find("result: level generated"), 0u) << lines[1];
      // The location's own finish or boss room is among the stage's custom rooms.
      const Int2 room = boss ? shipped.pieces[location].bossRoom : shipped.pieces[location].finishRoom;
      const std::string roomSize =
          "size " + std::to_string(room.x) + "x" + std::to_string(room.y) + ", custom";
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(roomSize) != std::string::npos; }))
          << roomSize << "\n"
          << out.str();

      // The same seed plans the same stage; its grid rows follow the grid line, one per cell row.
      DTTestController builder(shipped.locations[location], shipped.pieces[location]);
      Random random(7);
      const PlannedLevel planned = builder.GenerateRooms(boss, 3, random);
      const DTGrid& grid = builder.layout().grid();
      const auto gridLine = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.rfind("grid: ", 0) == 0; });
      ASSERT_NE(gridLine, lines.end());
      // rfind with position 0 matches only at a line's start, so "boss room" or "finish room"
      // inside a line is not counted.
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("room ", 0) == 0; }),
                static_cast<long>(planned.plan.rooms.size()));
      // Nothing may follow the grid rows: with the grid line at index 10 of 31 lines, 31 - 10 - 1
      // leaves 20 lines, which must be the grid's height.
      ASSERT_EQ(lines.end() - gridLine - 1, grid.Height());
      // Top row first: the last line is grid row 0.
      const std::string& bottom = lines.back();
      // A row may be shorter than the grid is wide: columns past its end count as blanks, so for a
      // row of 12 characters column 12 must be a cell whose character is ' '.
      for (int x = 0; x < grid.Width(); ++x)
        ASSERT_EQ(x < static_cast<int>(bottom.size()) ? bottom[static_cast<std::size_t>(x)] : ' ',
                  CellChar(grid.GetCell(x, 0)))
            << "column " << x;
    }
}

TEST(StageDump, EveryCellCodeHasItsOwnCharacter) {
  // The list is kept by hand, so a new cell code is covered only once it is added here.
  const int codes[] = {cell::kOutside, cell::kEmpty,  cell::kFloor,    cell::kWall,
                       cell::kBand,    cell::kCentre, cell::kCorridor, cell::kCustom};
  std::set<char> seen;
  // insert reports false when the character is already in the set, so the second of two codes
  // sharing one fails and its number is printed.
  for (int code : codes) EXPECT_TRUE(seen.insert(CellChar(code)).second) << code;
}

}  // namespace
}  // namespace quarnel::levels
