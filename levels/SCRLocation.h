#pragma once

#include <string>
#include <vector>

#include "levels/SCREnemiesArena.h"
#include "levels/SCRTileSet.h"
#include "platform/core/Math.h"

namespace quarnel::levels {

// One play location: its look, its pieces and tile sets, and its arena and boss set-up. Templates,
// materials and textures are resource paths.
struct SCRLocation {
  Color colorCam;
  Color ambientColor;
  Color floorColor{1, 1, 1, 1};
  std::string matSkybox;
  int flags = 0;  // main camera clear mode
  SCREnemiesArena arenaConf;
  std::vector<std::string> wallTypes;  // longest first
  std::string wallObj;                 // handed to the builder, never placed
  std::string cornerObj;
  std::string finishRoom;
  std::string bossRoom;
  std::string emptyObj;  // optional
  std::string blockWall;
  std::string boosterRoom;
  std::vector<std::string> objsCreate;
  std::string needTexture;  // the matcap
  int widthWall = 2;        // not read
  int height = 0;           // the shaders' "_GlobalOffset"
  int boss = 0;
  std::string floorMat;
  std::vector<SCRTileSet> centerSet;
  std::vector<SCRTileSet> obstaclesSet;
  std::vector<SCRTileSet> wallDecalSet;
};

}  // namespace quarnel::levels
