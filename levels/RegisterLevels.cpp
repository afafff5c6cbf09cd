#include "levels/RegisterLevels.h"

#include "levels/LevelBuildRoutine.h"
#include "levels/LevelPieceBehaviours.h"
#include "levels/LocationLook.h"
#include "levels/RegisterLevelConfigTypes.h"
#include "levels/RoomNavMesh.h"
#include "levels/SCRAllLocations.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/core/GameRegistry.h"

namespace quarnel::levels {

namespace {

void RegisterPieceTypes() {
  auto& types = TypeRegistry::global();
  types.Register<ObjTileController>("ObjTileController")
      .Field("halfSizeX", &ObjTileController::halfSizeX)
      .Field("halfSizeY", &ObjTileController::halfSizeY)
      .Field("pos", &ObjTileController::pos)
      .Field("randomActiveObjects", &ObjTileController::randomActiveObjects)
      .Field("randomPackObjects", &ObjTileController::randomPackObjects)
      .Field("obs", &ObjTileController::obs);
  types.Register<CustomRoomController>("CustomRoomController")
      .Field("doorDirection", &CustomRoomController::doorDirection)
      .Field("bounds", &CustomRoomController::bounds)
      .Field("xWidth", &CustomRoomController::xWidth)
      .Field("yWidth", &CustomRoomController::yWidth);
  types.Register<BlockWall>("BlockWall")
      .Field("openGo", &BlockWall::openGo)
      .Field("scaleObj", &BlockWall::scaleObj)
      .Field("scaleVector", &BlockWall::scaleVector);
  types.Register<RoomNavMesh>("RoomNavMesh");
}

// The configured location at a 0-based index; throws Error when it is not there.
template <class F>
void WithLocation(int index, F&& use) {
  const SCRAllLocations all = SCRAllLocations::Instance();
  if (index < 0 || index >= static_cast<int>(all.locations.size()))
    throw Error("Location " + std::to_string(index + 1) + " is not configured",
                std::string(SCRAllLocations::Path));
  use(all.locations[index]);
}

}  // namespace

}  // namespace quarnel::levels

void RegisterLevels(GameRegistry& registry) {
  using namespace quarnel::levels;
  RegisterLevelConfigTypes();
  RegisterPieceTypes();
  registry.locationIndexForDifficulty.Register([](int difficulty) {
    try {
      return SCRAllLocations::Instance().GetLocation(static_cast<float>(difficulty));
    } catch (const quarnel::Error& e) {
      // The level build meets the same fault and returns to the menu.
      quarnel::Log::Error(e.message());
      return 0;
    }
  });
  registry.applyLocationLook.Register([](Contexts&, Services&, int currentLocation) {
    WithLocation(currentLocation - 1, [](const SCRLocation& location) {
      ApplyLocationLook(location);
      SetGlobalMatcap(location);
    });
  });
  registry.setGlobalMatcap.Register(
      [](int location) { WithLocation(location, [](const SCRLocation& l) { SetGlobalMatcap(l); }); });
  registry.buildLevel.Register([](Contexts& contexts, Services&, std::shared_ptr<bool> finished) {
    return BuildLevel(contexts, std::move(finished));
  });
}
