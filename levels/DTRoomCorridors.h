#pragma once

#include <memory>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/DTPrims.h"
#include "levels/DTTriangulation.h"
#include "levels/GenerationStatus.h"
#include "levels/VertexNode.h"
#include "platform/core/Random.h"

namespace quarnel::levels {

// The ends of the corridor for room's first connection: searched from that connection to the room
// when the room has an even number of connections left, from the room otherwise.
struct CorridorEnds {
  VertexNode* from;
  VertexNode* to;
};
// Both point at rooms the layout engine owns. room must have a connection left.
CorridorEnds ChooseCorridorEnds(VertexNode& room);

// What the generator's last run cost, for the stage dump and the benches.
struct GenerationStats {
  int overlapPasses = 0;
  int searches = 0;
  long long expansions = 0;  // search steps over all corridors
  int maxExpansions = 0;     // of the longest search
  int gridCells = 0;
};

// The layout engine of one level: the room list, overlap resolution, triangulation and connections,
// then the cell grid with room floors, arena bands and centres, corridors and walls. Reused for every
// generation through Reset. Room 0 is the start room.
class DTRoomCorridors {
 public:
  static constexpr int SIZECORRIDOR = 2;

  // Appends a room (Final); the attach form joins it both ways with room number attach. coord and size
  // are in grid cells. The room is owned by the engine; references stay good until Reset.
  VertexNode& CreateRoom(Int2 coord, Int2 size);
  VertexNode& CreateRoom(Int2 coord, Int2 size, int attach);
  VertexNode& GetRoom(int room) const;
  int CountRooms() const { return static_cast<int>(_roomList.size()); }
  const std::vector<VertexNode*>& rooms() const { return _roomList; }
  void Reset();

  // Width of an arena's obstacle band.
  int widthWalls = 2;

  // Runs the whole generator over the rooms created since Reset: overlap resolution, triangulation of
  // the rooms that are not Custom, connections, grid marking, corridors and walls, then checks that
  // every room can be walked to from room 0. arenaTiles: the codes that count as room floor. Throws
  // Error when there are no rooms.
  GenerationStatus GenerateRoomsWithTriang(const std::vector<VertexNode*>& arenas,
                                           const std::vector<int>& arenaTiles, Random& random);

  const DTGrid& grid() const { return _grid; }
  DTGrid Grid() const { return _grid.Clone(); }
  float Width() const { return static_cast<float>(_grid.Width()); }
  float Height() const { return static_cast<float>(_grid.Height()); }
  float LowestX() const { return static_cast<float>(_grid.lowestX()); }
  float LowestY() const { return static_cast<float>(_grid.lowestY()); }
  // A room's centre, and its lowest cell, in grid cells as a scene point at height 0.
  Vector3 GetWorldRoomPos(int room) const;
  Vector3 GetWorldRoomPosCorn(int room) const { return GetWorldRoomPosCorn(GetRoom(room)); }
  Vector3 GetWorldRoomPosCorn(const VertexNode& node) const;

  const DTTriangulation& triangulation() const { return _triangulation; }
  const std::vector<DTEdge>& finalEdges() const { return _finalEdges; }
  const DTPrims& prims() const { return _prims; }
  const GenerationStats& stats() const { return _stats; }

 private:
  GenerationStatus CreateCorridors(const std::vector<int>& arenaTiles);

  std::vector<std::unique_ptr<VertexNode>> _owned;
  std::vector<VertexNode*> _roomList;
  std::vector<DTEdge> _finalEdges;
  DTGrid _grid;
  DTPrims _prims;
  DTTriangulation _triangulation;
  GenerationStats _stats;
};

}  // namespace quarnel::levels
