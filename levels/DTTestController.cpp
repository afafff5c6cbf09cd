/*
 * Plans a whole level from a generated layout. GenerateRooms gathers the room sizes, has the
 * layout generated and, on success, hands it to SetAll, which places the custom rooms, describes
 * every room and then fills in floors, walls, obstacles, doors and spawners. The helpers share one
 * PlanContext and add to the same plan, so the order of calls fixes the order of its lists. Room
 * numbers in the plan are positions in the arenas-first list that SetAll builds.
 */
#include "levels/DTTestController.h"

#include "levels/DecalPlanning.h"
#include "levels/DoorPlanning.h"
#include "levels/FillerPlanning.h"
#include "levels/FloorPlanning.h"
#include "levels/LevelGeneration.h"
#include "levels/ObstaclePlanning.h"
#include "levels/WallPlanning.h"

namespace quarnel::levels {

namespace {

constexpr int kRoomPlane = 15;
constexpr int kCorridorPlane = 40;
constexpr float kCameraRecordHeight = 3.5f;
constexpr float kCaptureBoxHeight = 7.0f;

Vector3 Cell(Int2 c) {
  return {static_cast<float>(c.x), 0, static_cast<float>(c.y)};
}

PlannedRoom PlanRoom(const VertexNode& room, Int2 lowest, bool arena) {
  PlannedRoom planned;
  planned.pos = room.Pos - lowest;
  planned.size = room.Size;
  planned.custom = room.Custom;
  planned.arena = arena;
  // All points here are in grid cells, with the height on the second axis and the layout's y on
  // the third.
  planned.cameraRecord = Cell(planned.pos) + Vector3{0, kCameraRecordHeight, 0};
  // Offset from the record point, not from the floor, so the holder ends up at height 3.5 + 7 =
  // 10.5.
  planned.lightHolder = planned.cameraRecord + Vector3{room.HalfSize.x + 10, 7, 0};
  planned.recordScale = {static_cast<float>(room.Size.x), kCaptureBoxHeight, static_cast<float>(room.Size.y)};
  // The box is centred on the record point: at height 3.5 and 7 high, it runs from 0 to 7.
  planned.boxMin = planned.cameraRecord - planned.recordScale * 0.5f;
  planned.boxMax = planned.cameraRecord + planned.recordScale * 0.5f;
  planned.captureFar = room.HalfSize.x + 1;
  return planned;
}

}  // namespace

DTTestController::DTTestController(const SCRLocation& location, const LocationTemplates& pieces, int widthWall)
    : _location(location), _pieces(pieces) {
  _roomCorridors.widthWalls = widthWall;
}

PlannedLevel DTTestController::GenerateRooms(bool bossStage, int countRooms, Random& random) {
  RoomSizes sizes;
  sizes.minSize = _location.arenaConf.minSize;
  sizes.maxSize = _location.arenaConf.maxSize;
  sizes.countRooms = countRooms;
  // The size comes from the same flag that picks the template path in SetAll; the two choices must
  // agree, or the space reserved would not fit the room placed there.
  sizes.finishRoom = bossStage ? _pieces.bossRoom : _pieces.finishRoom;
  sizes.boosterRoom = _pieces.boosterRoom;
  const LevelLayout layout = GenerateLevelLayout(_roomCorridors, sizes, random);
  PlannedLevel level{layout.status, layout.attempts, {}};
  // After a failed generation the plan stays empty, while the status and the number of attempts
  // are still reported.
  if (layout.status == GenerationStatus::Success) level.plan = SetAll(layout.plan, bossStage, random);
  return level;
}

LevelPlan DTTestController::SetAll(const RoomPlan& rooms, bool bossStage, Random& random) {
  LevelPlan plan;
  PlanContext context{_location, _pieces, random, plan};
  const DTGrid& grid = _roomCorridors.grid();
  plan.gridSize = {grid.Width(), grid.Height()};
  plan.lowest = {grid.lowestX(), grid.lowestY()};
  plan.roomObjs.push_back(-1);  // the minimap's entity comes first

  for (const DTCustomRoom& custom : rooms.customRooms) {
    Placement& made = plan.placements.emplace_back();
    made.kind = PieceKind::CustomRoom;
    made.templatePath = custom.prototype == CustomRoomTemplate::Booster ? _location.boosterRoom
                        : bossStage                                     ? _location.bossRoom
                                                                        : _location.finishRoom;
    made.position = Cell(custom.node->Pos - plan.lowest);
    made.yaw = static_cast<float>(custom.rotation);
  }
  // Room 0 is the start room; the point is raised one unit above the floor.
  plan.respawn = _roomCorridors.GetWorldRoomPos(0) + Vector3{0, 1, 0};
  const DTGrid beforeBuilding = grid.Clone();

  // Arenas go first so that arena k is also room k in the plan. The spawners below number
  // themselves by their place in arenaList and rely on this.
  std::vector<VertexNode*> ordered = rooms.arenaList;
  ordered.insert(ordered.end(), rooms.otherList.begin(), rooms.otherList.end());
  for (const VertexNode* room : ordered) {
    const bool arena =
        std::find(rooms.arenaList.begin(), rooms.arenaList.end(), room) != rooms.arenaList.end();
    plan.rooms.push_back(PlanRoom(*room, plan.lowest, arena));
  }
  // Needs plan.rooms filled already, in this same order, because it writes the capture marks into
  // plan.rooms[k].
  SetRoomObjects(ordered, context);
  SetWallDecals(grid.Clone(), context);

  for (std::size_t k = 0; k < rooms.arenaList.size(); ++k) {
    const VertexNode& arena = *rooms.arenaList[k];
    plan.spawners.push_back(
        ArenaSpawner{static_cast<int>(k),
                     Cell(arena.Pos - plan.lowest),
                     {static_cast<float>(arena.Size.x), 3, static_cast<float>(arena.Size.y)},
                     arena.HalfSize.x});
  }
  GenerateBlank(beforeBuilding, context);
  return plan;
}

void DTTestController::SetRoomObjects(const std::vector<VertexNode*>& rooms, PlanContext& context) {
  LevelPlan& plan = context.plan;
  const DTGrid& grid = _roomCorridors.grid();
  // Separate copies, so a cell changed in one is not changed in the others and the engine's grid
  // stays as generated.
  DTGrid floorGrid = grid.Clone(), wallGrid = grid.Clone(), obsGrid = grid.Clone();
  const DTGrid& doorGrid = grid;  // read only

  for (int k = 0; k < static_cast<int>(rooms.size()); ++k) {
    const VertexNode& room = *rooms[k];
    const Vector3 corner = _roomCorridors.GetWorldRoomPosCorn(room);
    const int x0 = static_cast<int>(corner.x), z0 = static_cast<int>(corner.z);
    CheckFloor(floorGrid, x0, z0, kRoomPlane, kRoomPlane, k, true, _passFloor, plan);
    // The range is widened by one cell on each side to take in the walls around the floor: a
    // corner at 10 and a size of 8 pass 9 and 19.
    GenerateWalls(wallGrid, obsGrid, x0 - 1, x0 + room.Size.x + 1, z0 - 1, z0 + room.Size.y + 1,
                  WallTarget{PlanGroup::FloorAndWalls, k}, context);

    // One tally serves both the band and the centre pass of this room, and starts afresh for the
    // next room.
    TileCounts counts;
    const auto corners = room.Corners();
    GenerateObstaclesOnTiles(cell::kBand, obsGrid, corners[0], corners[2], counts, k, context);
    PlannedRoom& planned = plan.rooms[k];
    // These marks record how long the lists are at this moment. They must be taken between the two
    // obstacle passes, so that this room's centre pieces and doors fall after them.
    planned.captureAfterPlacements = plan.placements.size();
    planned.captureAfterFloors = plan.floors.size();
    planned.captureAfterDoors = plan.doors.size();
    GenerateObstaclesOnTiles(cell::kCentre, obsGrid, corners[0], corners[2], counts, k, context);
    if (!room.Custom) PlanDoors(room, k, doorGrid, context);
    plan.roomObjs.push_back(k);
  }

  // Runs after all rooms, so the wall cells treated as corridor walls are those still marked kWall
  // in wallGrid once the room passes are done. The room number -1 stands for no room.
  for (int i = 0; i < floorGrid.Width(); ++i) {
    for (int j = 0; j < floorGrid.Height(); ++j) {
      CheckFloor(floorGrid, i, j, kCorridorPlane, kCorridorPlane, -1, false, _passCorridor, plan);
      if (wallGrid.GetCell(i, j) == cell::kWall)
        SetGroupWalls(wallGrid, obsGrid, i, j, floorGrid.Width(), floorGrid.Height(),
                      WallTarget{PlanGroup::Coridors, -1}, context);
    }
  }
}

}  // namespace quarnel::levels
