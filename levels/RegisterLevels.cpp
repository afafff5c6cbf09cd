/*
 * Connects the level code to the rest of the game. RegisterLevels enters the component types in
 * the type registry, then fills the GameRegistry with factories for features and systems and with
 * handlers for choosing a location, applying its look and building a level. The handlers run
 * later, when the game calls them, and read the location configuration at that time. A loader
 * added here also checks the locations against the enemy list.
 */
#include "levels/RegisterLevels.h"

#include "ai/config/SCREnemiesConfig.h"
#include "levels/ArenaBehaviours.h"
#include "levels/LevelBuildRoutine.h"
#include "levels/LevelTemplateBehaviours.h"
#include "levels/LocationConfig.h"
#include "levels/LocationLook.h"
#include "levels/LocationRules.h"
#include "levels/RegisterLevelConfigTypes.h"
#include "levels/RewardSystems.h"
#include "levels/RoomNavMesh.h"
#include "levels/RunFeatures.h"
#include "levels/SCRAllLocations.h"
#include "levels/StageFlowSystems.h"
#include "levels/dev/RegisterDevScenes.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/RenderWorld.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"

namespace quarnel::levels {

namespace {

// ReadWallPiece and ReadCustomRoom look up halfSizeX, halfSizeY, randomPackObjects, obs, xWidth
// and yWidth in the template data by these same names, so a rename must be made in both places.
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
  types.Register<ArenaAreaController>("ArenaAreaController").Field("blocks", &ArenaAreaController::blocks);
  types.Register<SpawnerController>("SpawnerController")
      .Field("blocks", &SpawnerController::blocks)
      .Field("radiusSpawn", &SpawnerController::radiusSpawn);
  types.Register<ArenaActivatorController>("ArenaActivatorController");
  types.Register<BossArenaController>("BossArenaController")
      .Field("arenaController", &BossArenaController::arenaController)
      .Field("spawnerController", &BossArenaController::spawnerController)
      .Field("roomController", &BossArenaController::roomController);
  types.Register<FinishTrigger>("FinishTrigger");
}

void RegisterRunMembers(GameRegistry& registry) {
  using std::make_shared;
  // The factory stored in the registry points back to that registry, so the registry must stay at
  // the same address for as long as the factory may be called.
  const GameRegistry* members = &registry;
  registry.Register("ArenaFeature", [members](Contexts& c, Services& s) {
    return make_shared<ArenaFeature>(c, s, *members);
  });
  registry.Register("TotalGameFeature",
                    [](Contexts& c, Services& s) { return make_shared<TotalGameFeature>(c, s); });
  registry.Register("EndOfGameSystem",
                    [](Contexts& c, Services&) { return make_shared<EndOfGameSystem>(c); });
  registry.Register("FinishSave", [](Contexts& c, Services&) { return make_shared<FinishSave>(c); });
  registry.Register("RewardToPlayerSystem",
                    [](Contexts& c, Services&) { return make_shared<RewardToPlayerSystem>(c); });
  registry.Register("CollectRewardSystem",
                    [](Contexts& c, Services& s) { return make_shared<CollectRewardSystem>(c, s); });
  // The number is 1-based, and the result is null when the location is missing or cannot be read,
  // so the user of this handler must expect null.
  registry.locationConfig.Register([](int currentLocation) { return LoadLocationConfig(currentLocation); });
  // Rosters and boss indices point into the enemy list; a broken pair stops the start-up with its field.
  registry.AddConfigurationLoader([](Services& services) {
    const SCREnemiesConfig& enemies = services.content->Get<SCREnemiesConfig>();
    // Until the bosses are configured the boss room stays empty (logged) rather than stopping the game.
    const bool checkBosses = !enemies.bosses.empty();
    if (!checkBosses) quarnel::Log::Error("the enemy list has no bosses; the boss room will stay empty");
    // With 12 enemies and 3 bosses, enemy ids 0 to 11 and boss indices 0 to 2 pass. The first
    // value outside throws an Error that names the field.
    CheckEnemyIndices(services.content->Get<SCRAllLocations>().locations, enemies.enemies.size(),
                      enemies.bosses.size(), checkBosses, SCRAllLocations::Path);
  });
}

// The configured location at a 0-based index; throws Error when it is not there.
template <class F>
void WithLocation(int index, F&& use) {
  const SCRAllLocations& all = SCRAllLocations::Instance();
  // The message adds 1 to the index, so it shows the same number as LoadLocationConfig does.
  // Unlike that function, this one throws instead of returning null.
  if (index < 0 || index >= static_cast<int>(all.locations.size()))
    throw Error("Location " + std::to_string(index + 1) + " is not configured",
                std::string(SCRAllLocations::Path));
  // The callback gets a reference to the shared configuration entry, not a copy.
  use(all.locations[index]);
}

}  // namespace

}  // namespace quarnel::levels

void RegisterLevels(GameRegistry& registry) {
  using namespace quarnel::levels;
  // This comes first so that ObsBox is known before RegisterPieceTypes adds ObjTileController,
  // whose obs field is a list of them.
  RegisterLevelConfigTypes();
  RegisterPieceTypes();
  RegisterDevSceneTypes();
  RegisterRunMembers(registry);
  // Only quarnel::Error is turned into the fallback of 0, the index of the first location; other
  // exceptions pass through to the caller.
  registry.locationIndexForDifficulty.Register([](int difficulty) {
    try {
      return SCRAllLocations::Instance().GetLocation(static_cast<float>(difficulty));
    } catch (const quarnel::Error& e) {
      // The level build meets the same fault and returns to the menu.
      quarnel::Log::Error(e.message());
      return 0;
    }
  });
  // This handler takes a 1-based number, so location 3 reads entry 2. The matcap is set together
  // with the rest of the look, and a missing location throws from WithLocation.
  registry.applyLocationLook.Register([](Contexts&, Services& services, int currentLocation) {
    auto& render = quarnel::render::RenderWorld::Of(*services.engine);
    WithLocation(currentLocation - 1, [&render](const quarnel::levels::SCRLocation& location) {
      ApplyLocationLook(render, location);
      SetGlobalMatcap(render, location);
    });
  });
  // Here the location is already a 0-based index and is passed on unchanged, unlike in
  // applyLocationLook: entry 2 is asked for as 2, not 3.
  registry.setGlobalMatcap.Register([](Services& services, int location) {
    auto& render = quarnel::render::RenderWorld::Of(*services.engine);
    WithLocation(location, [&render](const quarnel::levels::SCRLocation& l) { SetGlobalMatcap(render, l); });
  });
  // The finished flag is shared with the caller; this handler gives its own reference to
  // BuildLevel and returns what that call makes.
  registry.buildLevel.Register([](Contexts& contexts, Services& services, std::shared_ptr<bool> finished) {
    return BuildLevel(contexts, *services.engine, std::move(finished));
  });
}
