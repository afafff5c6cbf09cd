/*
 * Generates one stage from a seed without a scene and writes a text report of it. DumpStage picks
 * the location, runs the generator under a timer, then prints the plan's counts, the rooms and the
 * grid, with CellChar turning each cell code into a character. Apart from the time taken, the
 * report follows from the request and the location data.
 */
#include "levels/dev/StageDump.h"

#include <chrono>
#include <ostream>
#include <string>

#include "levels/DTTestController.h"
#include "levels/SCRAllLocations.h"
#include "platform/core/Random.h"

namespace quarnel::levels {

namespace {
// Arenas of a stage, as the play scene's start-up asks for.
constexpr int kCountRooms = 3;
}  // namespace

char CellChar(int code) {
  switch (code) {
    case cell::kEmpty:
      return ' ';
    case cell::kFloor:
      return '.';
    case cell::kWall:
      return '#';
    case cell::kBand:
      return '=';
    case cell::kCentre:
      return '+';
    case cell::kCorridor:
      return ',';
    case cell::kCustom:
      return 'C';
    default:
      // Codes without a character of their own show their last digit, so 12 prints as 2; negative
      // ones print as a question mark.
      return code < 0 ? '?' : static_cast<char>('0' + code % 10);
  }
}

bool DumpStage(const SCRAllLocations& all, const StageDumpRequest& request, std::ostream& out) {
  if (all.locations.empty()) {
    out << "no locations in " << SCRAllLocations::Path << "\n";
    return false;
  }
  // The wrapped index serves both lists below, which must stay parallel; it is also the number
  // printed, and may differ from the one requested.
  const auto index = static_cast<std::size_t>(all.GetLocation(static_cast<float>(request.location)));
  DTTestController builder(all.locations[index], all.pieces[index]);
  Random random(request.seed);
  // The steady clock is unaffected by changes to the system time, and the span covers generation
  // alone, not the printing.
  const auto began = std::chrono::steady_clock::now();
  const PlannedLevel planned = builder.GenerateRooms(request.boss, kCountRooms, random);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

  const LevelPlan& plan = planned.plan;
  out << "stage: seed " << request.seed << ", location " << index
      << (request.boss ? ", boss room" : ", finish room") << "\n";
  out << "result: " << Describe(planned.status) << " after " << planned.attempts << " attempt(s), " << ms
      << " ms\n";
  out << "plan: " << plan.rooms.size() << " rooms, " << plan.floors.size() << " floor planes, "
      << plan.placements.size() << " placements, " << plan.wallRuns.size() << " wall runs, "
      << plan.doors.size() << " door openings, " << plan.spawners.size() << " arena spawners, "
      << plan.bugIncoming << " wide wall blocks\n";
  for (std::size_t i = 0; i < plan.rooms.size(); ++i) {
    const PlannedRoom& room = plan.rooms[i];
    out << "room " << i << ": centre (" << room.pos.x << ", " << room.pos.y << "), size " << room.size.x
        << "x" << room.size.y << (room.arena ? ", arena" : "") << (room.custom ? ", custom" : "") << "\n";
  }
  // Read from the builder rather than the plan, so there is a grid to print after a failed
  // generation as well.
  const DTGrid& grid = builder.layout().grid();
  out << "grid: " << grid.Width() << "x" << grid.Height() << " from (" << grid.lowestX() << ", "
      << grid.lowestY()
      << "); ' ' empty, '.' floor, '#' wall, '=' band, '+' centre, ',' corridor, 'C' custom room\n";
  std::string row;
  // Rows run from the highest y down, so that up in the level is up in the text.
  for (int y = grid.Height() - 1; y >= 0; --y) {
    row.assign(static_cast<std::size_t>(grid.Width()), ' ');
    for (int x = 0; x < grid.Width(); ++x) row[static_cast<std::size_t>(x)] = CellChar(grid.GetCell(x, y));
    // Drops trailing blanks. In an all-blank row the search returns npos, and npos + 1 is 0, so
    // the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    out << row << "\n";
  }
  return planned.status == GenerationStatus::Success;
}

}  // namespace quarnel::levels
