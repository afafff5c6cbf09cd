#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/LevelPlan.h"
#include "levels/LocationTemplates.h"
#include "levels/PlanContext.h"
#include "levels/SCRLocation.h"

namespace quarnel::levels::testing {

// A grid drawn as text, the first string being the top row (highest y): '.' 0, digits their code,
// 'W' 22. The grid sits at the layout origin.
DTGrid GridFromRows(const std::vector<std::string>& rows);

// A location with wall types of the given lengths ("Walls/N"), a corner, a door, a filler and the
// default arena sizes; tile sets empty.
struct TestLocation {
  SCRLocation location;
  LocationTemplates pieces;
};
TestLocation MakeTestLocation(std::initializer_list<int> wallLengths = {5, 3, 1});

// A plan under construction over a test location.
struct PlanFixture {
  explicit PlanFixture(std::initializer_list<int> wallLengths = {5, 3, 1}, std::uint32_t seed = 1)
      : test(MakeTestLocation(wallLengths)),
        random(seed),
        context{test.location, test.pieces, random, plan} {}
  TestLocation test;
  Random random;
  LevelPlan plan;
  PlanContext context;
};

}  // namespace quarnel::levels::testing
