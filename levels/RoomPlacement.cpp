/*
 * Turns a location's sizes into a first, rough set of rooms in the layout engine. The sizes are
 * checked, then the start room, the arenas, the finish room and the booster rooms are created in
 * that order. The order matters because later steps find rooms by index and by whether they are
 * already connected. The returned plan points at rooms the layout owns, so the layout must outlive
 * it.
 */
#include "levels/RoomPlacement.h"

#include <string>

#include "platform/core/Error.h"

namespace quarnel::levels {

namespace {

constexpr Int2 kStartPoint{0, -5};
constexpr int kFinishAbove = 40;
constexpr int kBoosterDistance = 35;
constexpr Int2 kDirections[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr int kDirectionRotations[4] = {0, 90, 180, 270};

void Validate(const RoomSizes& sizes, int widthWalls) {
  // An arena needs its band and floor ring on both sides of a centre at least one cell wide.
  const int smallestArena = 2 * (widthWalls + 3) + 1;
  // The limit is odd, so a minimum one below it still works: with widthWalls 2 the limit is 11,
  // and a side of 10 is rounded up to 11 in PlaceRooms.
  if (sizes.minSize + 1 < smallestArena)
    throw Error("Arena minimum size " + std::to_string(sizes.minSize) + " is too small",
                "arena sides must be at least " + std::to_string(smallestArena) + " cells");
  if (sizes.countRooms < 1)
    throw Error("A level needs at least one arena", "set the room count to 1 or more");
  if (sizes.finishRoom.x < 1 || sizes.finishRoom.y < 1 || sizes.boosterRoom.x < 1 || sizes.boosterRoom.y < 1)
    throw Error("Custom room sizes must be at least one cell",
                "check xWidth and yWidth of the room templates");
}

VertexNode& CreateCustomRoom(DTRoomCorridors& layout, RoomPlan& plan, CustomRoomTemplate prototype, Int2 size,
                             int rotation, Int2 pos, int attach) {
  // A room turned a quarter reserves its footprint turned too, so cells and corridors match the copy.
  if (rotation % 180 != 0) size = Int2{size.y, size.x};
  VertexNode& room = layout.CreateRoom(pos, size, attach);
  room.Custom = true;
  plan.otherList.push_back(&room);
  plan.customRooms.push_back(DTCustomRoom{&room, prototype, rotation});
  return room;
}

}  // namespace

RoomPlan PlaceRooms(DTRoomCorridors& layout, const RoomSizes& sizes, Random& random) {
  // Checked before Reset, so refused sizes leave the previous layout as it was.
  Validate(sizes, layout.widthWalls);
  layout.Reset();
  RoomPlan plan;
  const int startSide = sizes.minSize / 2 + 1;
  plan.otherList.push_back(&layout.CreateRoom(kStartPoint, Int2{startSide, startSide}));

  for (int n = 0; n < sizes.countRooms; ++n) {
    int side = random.Range(sizes.minSize, sizes.maxSize);
    // An odd side has a true centre cell: 21 is the centre plus 10 cells each way.
    if (side % 2 == 0) ++side;
    const int dx = random.Range(-5, 5);
    const int dy = random.Range(sizes.maxSize, sizes.maxSize + 20);
    plan.arenaList.push_back(&layout.CreateRoom(kStartPoint + Int2{dx, dy}, Int2{side, side}));
  }

  int highest = 0;
  // The strict comparison keeps the earliest of several equally high arenas.
  for (int room = 1; room < layout.CountRooms(); ++room)
    if (layout.GetRoom(room).Pos.y > layout.GetRoom(highest).Pos.y) highest = room;
  CreateCustomRoom(layout, plan, CustomRoomTemplate::Finish, sizes.finishRoom, 0,
                   layout.GetRoom(highest).Pos + Int2{0, kFinishAbove}, highest);

  // Arenas hold indices 1 to countRooms, after the start room at 0. The finish room must exist by
  // now, since arenas with a connection get no booster room.
  for (int room = 1; room <= sizes.countRooms; ++room) {
    const VertexNode& arena = layout.GetRoom(room);
    if (!arena.Connections.empty()) continue;
    const int a = random.Range(0, 4);
    const Int2 offset{kDirections[a].x * (arena.Size.x / 2 + kBoosterDistance),
                      kDirections[a].y * (arena.Size.y / 2 + kBoosterDistance)};
    // The turn follows the side chosen: 90 for +x, 0 for +y, -90 for -x and -180 for -y, so
    // boosters to the left or right reserve a swapped footprint.
    CreateCustomRoom(layout, plan, CustomRoomTemplate::Booster, sizes.boosterRoom,
                     90 - kDirectionRotations[a], arena.Pos + offset, room);
  }
  return plan;
}

}  // namespace quarnel::levels
