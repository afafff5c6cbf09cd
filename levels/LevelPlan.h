#pragma once

#include <string_view>
#include <vector>

#include "levels/Int2.h"
#include "platform/core/Math.h"

namespace quarnel::levels {

// The object a placement is made a child of.
enum class PlanGroup {
  SceneRoot,      // custom-room copies
  FloorAndWalls,  // "__Generated Floor And Walls" of its room
  Obstacles,      // "__Obstacles" of its room
  Blocks,         // "__Blocks" of its room
  Coridors,       // wall runs outside every room's window
  Decals,         // "_Decals"
  Blank,          // fillers
};

// Which planner made a placement; the builder stands custom rooms first, before any room's pieces.
enum class PieceKind { CustomRoom, Wall, Corner, BandTile, CentreTile, Decal, Filler };

// One template copy. Positions are scene points (grid cell (i, j) at (i, 0, j)); yaw in degrees.
struct Placement {
  PieceKind kind = PieceKind::Wall;
  std::string_view templatePath;  // into the location the plan was made from
  Vector3 position;
  float yaw = 0;
  PlanGroup group = PlanGroup::SceneRoot;
  int room = -1;        // index in room order; -1 outside rooms
  int pieceIndex = -1;  // wall type or tile set index; -1 for the others
  // Obstacle tiles: the cells they stand on, so the navigation bake leaves them out.
  Int2 cell;
  Int2 footprint;

  bool operator==(const Placement&) const = default;
};

// One floor plane: CreatePlane(cell - 0.5, size) covering size cells from cell.
struct FloorPlane {
  Int2 cell;
  Int2 size;
  int room = -1;            // -1 for a corridor section
  int floorParent = 0;      // which "_FloorParent" (one per covered rectangle) holds it
  bool navigation = false;  // room floors get a navigation surface, corridors none

  bool operator==(const FloorPlane&) const = default;
};

// A door piece across one opening of a room's wall ring.
struct DoorOpening {
  int room = 0;
  Int2 centre;
  Int2 size;  // (n, 1) along x, (1, n) along y
  float yaw = 0;
  int cells = 1;  // n: the opening's width the piece is stretched to

  bool operator==(const DoorOpening&) const = default;
};

// One straight run of wall cells and the pieces that fill it.
struct WallRun {
  Int2 start;
  bool horizontal = false;
  int length = 1;
  std::size_t firstPlacement = 0;
  int pieces = 0;

  bool operator==(const WallRun&) const = default;
};

// One arena spawner "HelloWorld" and its activator box.
struct ArenaSpawner {
  int room = 0;
  Vector3 centre;
  Vector3 triggerSize;  // (Size.x, 3, Size.y)
  float radiusSpawn = 0;

  bool operator==(const ArenaSpawner&) const = default;
};

// A room of the plan with its reflection capture, in room order (arenas, then the others).
struct PlannedRoom {
  Int2 pos;  // centre, grid cells
  Int2 size;
  bool custom = false;
  bool arena = false;
  Vector3 cameraRecord;  // capture point, 3.5 above the centre
  Vector3 lightHolder;
  Vector3 recordScale;  // (Size.x, 7, Size.y)
  Vector3 boxMin, boxMax;
  float captureFar = 0;
  // The capture sees what was made before it: this many placements, floor planes and doors.
  std::size_t captureAfterPlacements = 0;
  std::size_t captureAfterFloors = 0;
  std::size_t captureAfterDoors = 0;

  bool operator==(const PlannedRoom&) const = default;
};

// Everything the scene needs to stand one generated level, in build order.
struct LevelPlan {
  Int2 gridSize;
  Int2 lowest;  // grid offset on the layout plane
  Vector3 respawn;
  std::vector<PlannedRoom> rooms;
  std::vector<FloorPlane> floors;
  std::vector<Placement> placements;
  std::vector<WallRun> wallRuns;
  std::vector<DoorOpening> doors;
  std::vector<ArenaSpawner> spawners;
  // Rooms given a RoomObj entity: every room in order, then -1 for the minimap's entity.
  std::vector<int> roomObjs;
  int floorParents = 0;  // "_FloorParent" objects, one per covered rectangle
  int bugIncoming = 0;   // wall blocks wider and higher than one cell

  bool operator==(const LevelPlan&) const = default;
};

}  // namespace quarnel::levels
