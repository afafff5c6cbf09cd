/*
 * Describes the location configuration's records to the global type registry, tying each field's
 * name to its member. The records nest: the list of locations holds locations, and these hold an
 * arena with its enemies and several lists of tile sets. Reading an ObsBox in the location checks
 * also depends on this registration.
 */
#include "levels/RegisterLevelConfigTypes.h"

#include "levels/LocationTemplates.h"
#include "levels/SCRAllLocations.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel::levels {

void RegisterLevelConfigTypes() {
  auto& types = TypeRegistry::global();
  // SCRAllLocations stands for the whole group: once it is known, the function returns without
  // registering anything. A record added below is therefore skipped as well if that type was
  // registered elsewhere first.
  if (types.Find<SCRAllLocations>()) return;
  types.Register<SCRTileSet>("SCRTileSet")
      .Field("maxCount", &SCRTileSet::maxCount)
      .Field("maxSizeDeadZone", &SCRTileSet::maxSizeDeadZone)
      .Field("minSizeDeadZone", &SCRTileSet::minSizeDeadZone)
      .Field("prototypeGo", &SCRTileSet::prototypeGo)
      .Field("sizeX", &SCRTileSet::sizeX)
      .Field("sizeY", &SCRTileSet::sizeY);
  types.Register<EnemySpawnPossibility>("EnemySpawnPossibility")
      .Field("enemyId", &EnemySpawnPossibility::enemyId)
      .Field("tier", &EnemySpawnPossibility::tier)
      .Field("minCost", &EnemySpawnPossibility::minCost)
      .Field("maxCost", &EnemySpawnPossibility::maxCost)
      .Field("prefareStage", &EnemySpawnPossibility::prefareStage);
  types.Register<SCREnemiesArena>("SCREnemiesArena")
      .Field("enemies", &SCREnemiesArena::enemies)
      .Field("density", &SCREnemiesArena::density)
      .Field("maxDensity", &SCREnemiesArena::maxDensity)
      .Field("minSize", &SCREnemiesArena::minSize)
      .Field("maxSize", &SCREnemiesArena::maxSize);
  // This is the record in quarnel::levels, not the global class of the same name that derives from
  // it. CheckLocation uses these field names in its error messages, so a renamed field should be
  // changed there too.
  types.Register<SCRLocation>("SCRLocation")
      .Field("colorCam", &SCRLocation::colorCam)
      .Field("ambientColor", &SCRLocation::ambientColor)
      .Field("floorColor", &SCRLocation::floorColor)
      .Field("matSkybox", &SCRLocation::matSkybox)
      .Field("flags", &SCRLocation::flags)
      .Field("arenaConf", &SCRLocation::arenaConf)
      .Field("wallTypes", &SCRLocation::wallTypes)
      .Field("wallObj", &SCRLocation::wallObj)
      .Field("cornerObj", &SCRLocation::cornerObj)
      .Field("finishRoom", &SCRLocation::finishRoom)
      .Field("bossRoom", &SCRLocation::bossRoom)
      .Field("emptyObj", &SCRLocation::emptyObj)
      .Field("blockWall", &SCRLocation::blockWall)
      .Field("boosterRoom", &SCRLocation::boosterRoom)
      .Field("objsCreate", &SCRLocation::objsCreate)
      .Field("needTexture", &SCRLocation::needTexture)
      .Field("widthWall", &SCRLocation::widthWall)
      .Field("height", &SCRLocation::height)
      .Field("boss", &SCRLocation::boss)
      .Field("floorMat", &SCRLocation::floorMat)
      .Field("centerSet", &SCRLocation::centerSet)
      .Field("obstaclesSet", &SCRLocation::obstaclesSet)
      .Field("wallDecalSet", &SCRLocation::wallDecalSet);
  types.Register<SCRAllLocations>("SCRAllLocations").Field("locations", &SCRAllLocations::locations);
  // ReadWallPiece converts a wall piece's boxes through this entry, and the obs field of
  // ObjTileController is a list of them.
  types.Register<ObsBox>("ObsBox").Field("center", &ObsBox::center).Field("extents", &ObsBox::extents);
}

}  // namespace quarnel::levels
