/*
 * Stands in for location and level building: each function logs and gives a trivial result, so the
 * start-up can go on.
 */
#include "runtime/placeholders/LevelBuilder.h"

#include "runtime/core/PendingSystem.h"

int LocationIndexForDifficulty(int /*difficulty*/) {
  LogNotBuiltOnce("SCRAllLocations.GetLocation", "levels: location configuration");
  return 0;
}

void ApplyLocationLook(int /*currentLocation*/) {
  LogNotBuiltOnce("SCRLocation look (objsCreate, sky, camera, shader globals, matcap)",
                  "levels: location configuration");
}

// The routine holds its own share of the flag; finished must not be null.
quarnel::Routine BuildLevel(std::shared_ptr<bool> finished) {
  LogNotBuiltOnce("DTTestController.GenerateRooms", "levels: level builder");
  *finished = true;
  co_return;
}
