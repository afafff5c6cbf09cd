/*
 * Turns a list of rooms into a finished cell grid. GenerateRoomsWithTriang runs the stages in a
 * fixed order, each working on what the earlier ones left, and returns at the first failure.
 * Connections sit on both rooms and are used up as CreateCorridors searches a path for each, so
 * after a successful run the rooms hold none.
 */
#include "levels/DTRoomCorridors.h"

#include <algorithm>
#include <string>

#include "levels/CorridorCarving.h"
#include "levels/DTGridPathfind.h"
#include "levels/GridMarking.h"
#include "levels/LevelReachability.h"
#include "levels/OverlapResolution.h"
#include "platform/core/Error.h"

namespace quarnel::levels {

namespace {

void RemoveConnection(VertexNode& room, VertexNode* other) {
  auto it = std::find(room.Connections.begin(), room.Connections.end(), other);
  if (it != room.Connections.end()) room.Connections.erase(it);
}

}  // namespace

CorridorEnds ChooseCorridorEnds(VertexNode& room) {
  VertexNode* other = room.Connections.front();
  // The parity is read before the caller removes the pair: with two connections left the search
  // starts at the neighbour, and with one left it starts at this room.
  if (room.Connections.size() % 2 == 0) return {other, &room};
  return {&room, other};
}

VertexNode& DTRoomCorridors::CreateRoom(Int2 coord, Int2 size) {
  _owned.push_back(std::make_unique<VertexNode>(coord, size, true));
  _roomList.push_back(_owned.back().get());
  return *_owned.back();
}

VertexNode& DTRoomCorridors::CreateRoom(Int2 coord, Int2 size, int attach) {
  // Looked up before the new room is appended, so a bad number throws with the layout unchanged
  // and a room cannot attach to itself.
  VertexNode& other = GetRoom(attach);
  VertexNode& room = CreateRoom(coord, size);
  room.AddConnection(&other);
  other.AddConnection(&room);
  return room;
}

VertexNode& DTRoomCorridors::GetRoom(int room) const {
  if (room < 0 || room >= CountRooms())
    throw Error("Room number " + std::to_string(room) + " is out of range",
                "the layout holds " + std::to_string(CountRooms()) + " rooms");
  return *_roomList[room];
}

void DTRoomCorridors::Reset() {
  // Only rooms and edges go here; the grid and the statistics keep their last contents until the
  // next run replaces them.
  _roomList.clear();
  _owned.clear();
  _finalEdges.clear();
}

Vector3 DTRoomCorridors::GetWorldRoomPos(int room) const {
  const VertexNode& node = GetRoom(room);
  return {node.X() - LowestX(), 0.0f, node.Y() - LowestY()};
}

Vector3 DTRoomCorridors::GetWorldRoomPosCorn(const VertexNode& node) const {
  // A centre at 10 with lowest -5 and half size 4 gives 10 + 5 - 4 = 11.
  return {node.X() - LowestX() - node.HalfSize.x, 0.0f, node.Y() - LowestY() - node.HalfSize.y};
}

GenerationStatus DTRoomCorridors::GenerateRoomsWithTriang(const std::vector<VertexNode*>& arenas,
                                                          const std::vector<int>& arenaTiles,
                                                          Random& random) {
  if (_roomList.empty()) throw Error("The layout has no rooms", "create the start room before generating");
  _stats = GenerationStats{};
  // Custom rooms take part in overlap resolution and grid marking but not in the triangulation,
  // which therefore gives them no connections; theirs come from the attach form of CreateRoom.
  std::vector<VertexNode*> ordinary;
  for (VertexNode* room : _roomList)
    if (!room->Custom) ordinary.push_back(room);

  const OverlapResult overlap = OverlapCheck(_roomList);
  _stats.overlapPasses = overlap.passes;
  if (!overlap.resolved) return GenerationStatus::OverlapUnresolved;

  if (!_triangulation.setupTriangulation(ordinary, random)) return GenerationStatus::TriangulationFailed;
  _finalEdges = _triangulation.FinalTriangulation();
  _prims.SetUpPrims(_finalEdges);

  _grid = CreateGrid(_roomList);
  _stats.gridCells = _grid.Width() * _grid.Height();
  // Floors and obstacles must be marked before the corridors, because the search prices its steps
  // by the codes already in the grid.
  SetGridAttachFloorRooms(_grid, _roomList);
  CreateObstacles(_grid, arenas, widthWalls, random);
  const GenerationStatus corridors = CreateCorridors(arenaTiles);
  if (corridors != GenerationStatus::Success) return corridors;
  CreateWalls(_grid);
  return AllRoomsReachable(_grid, *_roomList.front(), _roomList, arenas, widthWalls)
             ? GenerationStatus::Success
             : GenerationStatus::RoomUnreachable;
}

GenerationStatus DTRoomCorridors::CreateCorridors(const std::vector<int>& arenaTiles) {
  // Refers to the live grid, so whatever CarvePath writes for one corridor is seen by the searches
  // after it.
  DTGridPathfind search(_grid);
  const Int2 lowest{_grid.lowestX(), _grid.lowestY()};
  // Last room first, so the custom rooms' attachments are carved before the web between rooms.
  for (auto it = _roomList.rbegin(); it != _roomList.rend(); ++it) {
    VertexNode* room = *it;
    while (!room->Connections.empty()) {
      const auto [from, to] = ChooseCorridorEnds(*room);
      // Taking the link off both rooms is what ends the loop, and it keeps the other room from
      // asking for the same corridor again.
      RemoveConnection(*from, to);
      RemoveConnection(*to, from);
      // A corridor with a custom end has to enter kCustom cells, so they stop being obstacles for
      // it; between two ordinary rooms they stay barred.
      const int obs = from->Custom || to->Custom ? cell::kOutside : cell::kCustom;
      const Int2 a = from->Pos - lowest, b = to->Pos - lowest;
      const PathStatus status = search.FindPath(a.x, a.y, b.x, b.y, SIZECORRIDOR, obs);
      ++_stats.searches;
      _stats.expansions += search.steps();
      _stats.maxExpansions = std::max(_stats.maxExpansions, search.steps());
      if (status == PathStatus::NoPath) return GenerationStatus::NoCorridorPath;
      if (status == PathStatus::StepLimit) return GenerationStatus::CorridorStepLimit;
      CarvePath(_grid, search.pathNodes(), arenaTiles);
    }
  }
  return GenerationStatus::Success;
}

}  // namespace quarnel::levels
