/*
 * Checks PlaceRooms from three sides: the geometry of the finished plan over many seeds, the exact
 * order of its random draws, and the sizes it refuses. The plan's lists point at rooms owned by
 * the layout, so the tests compare addresses and keep the layout alive beside the plan. Room 0 is
 * the start and rooms 1 to 3 are the arenas, an order that the checks rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelTestSupport.h"
#include "levels/RoomPlacement.h"
#include "platform/core/Error.h"

namespace quarnel::levels {
namespace {

using testing::DefaultSizes;

TEST(PlaceRooms, StartArenasFinishAndBoostersOverManySeeds) {
  const RoomSizes sizes = DefaultSizes();
  int ties = 0;
  for (std::uint32_t seed = 0; seed < 1000; ++seed) {
    DTRoomCorridors layout;
    Random random(seed);
    const RoomPlan plan = PlaceRooms(layout, sizes, random);
    // The start, three arenas, the finish room and two boosters: seven rooms.
    ASSERT_EQ(layout.CountRooms(), 1 + 3 + 1 + 2);
    ASSERT_EQ(plan.arenaList.size(), 3u);
    ASSERT_EQ(plan.otherList.size(), 4u);
    ASSERT_EQ(plan.customRooms.size(), 3u);

    const VertexNode& start = layout.GetRoom(0);
    EXPECT_EQ(plan.otherList[0], &start);
    EXPECT_EQ(start.Pos, (Int2{0, -5}));
    EXPECT_EQ(start.Size, (Int2{11, 11}));
    EXPECT_FALSE(start.Custom);

    // Arenas: odd sides from [20, 45) made odd, centres (0, -5) + ([-5, 5), [45, 65)).
    for (int i = 1; i <= 3; ++i) {
      const VertexNode& arena = layout.GetRoom(i);
      EXPECT_EQ(plan.arenaList[i - 1], &arena);
      EXPECT_EQ(arena.Size.x, arena.Size.y);
      EXPECT_EQ(arena.Size.x % 2, 1);
      // The upper bound 45 is not drawn itself: 20 becomes 21, and 44, the largest draw, becomes
      // 45.
      EXPECT_TRUE(arena.Size.x >= 21 && arena.Size.x <= 45) << arena.Size.x;
      EXPECT_TRUE(arena.Pos.x >= -5 && arena.Pos.x < 5);
      EXPECT_TRUE(arena.Pos.y >= 40 && arena.Pos.y < 60);
      EXPECT_FALSE(arena.Custom);
    }

    // The finish room hangs 40 cells above the highest arena, the earliest on a tie.
    const DTCustomRoom& finish = plan.customRooms[0];
    EXPECT_EQ(finish.prototype, CustomRoomTemplate::Finish);
    EXPECT_EQ(finish.rotation, 0);
    EXPECT_TRUE(finish.node->Custom);
    EXPECT_EQ(finish.node->Size, sizes.finishRoom);
    ASSERT_EQ(finish.node->Connections.size(), 1u);
    const VertexNode* holder = finish.node->Connections[0];
    EXPECT_EQ(finish.node->Pos, holder->Pos + Int2(0, 40));
    // The search has no bound of its own; it ends because the holder must be one of the layout's
    // rooms, and index 0 is ruled out right after.
    int holderIndex = 0;
    while (&layout.GetRoom(holderIndex) != holder) ++holderIndex;
    EXPECT_GE(holderIndex, 1);
    for (int i = 1; i <= 3; ++i) {
      const VertexNode& arena = layout.GetRoom(i);
      EXPECT_LE(arena.Pos.y, holder->Pos.y);
      // With arenas 1 and 3 both at the top height, the holder must be 1. Each such tie is
      // counted, so that the test can show at the end that the case came up.
      if (arena.Pos.y == holder->Pos.y && i != holderIndex) {
        EXPECT_GT(i, holderIndex) << "an earlier arena at the same height holds the finish room";
        ++ties;
      }
    }

    // Every other arena gets one booster, 35 cells beyond its half side, rotation facing it.
    for (std::size_t b = 1; b < plan.customRooms.size(); ++b) {
      const DTCustomRoom& booster = plan.customRooms[b];
      EXPECT_EQ(booster.prototype, CustomRoomTemplate::Booster);
      EXPECT_TRUE(booster.node->Custom);
      EXPECT_EQ(booster.node->Size, sizes.boosterRoom);  // never swapped for the rotation
      ASSERT_EQ(booster.node->Connections.size(), 1u);
      const VertexNode* arena = booster.node->Connections[0];
      EXPECT_NE(arena, holder);
      const Int2 offset = booster.node->Pos - arena->Pos;
      // Half the side is cut to a whole number: an arena of side 21 gives 10 + 35 = 45 cells
      // between the centres.
      const int reach = arena->Size.x / 2 + 35;
      // An offset that is off the axes or of the wrong length yields 999, which no booster has as
      // its rotation, so one comparison checks both place and direction.
      const int expectedRotation = offset == Int2{reach, 0}    ? 90
                                   : offset == Int2{0, reach}  ? 0
                                   : offset == Int2{-reach, 0} ? -90
                                   : offset == Int2{0, -reach} ? -180
                                                               : 999;
      EXPECT_EQ(booster.rotation, expectedRotation);
    }
    // Three arenas less the holder leave two, and each must have its own booster.
    EXPECT_NE(plan.customRooms[1].node->Connections[0], plan.customRooms[2].node->Connections[0]);
  }
  EXPECT_GT(ties, 0);  // the tie rule was exercised
}

TEST(PlaceRooms, DrawsSideDxDyPerArenaThenBoosterDirections) {
  const RoomSizes sizes = DefaultSizes();
  DTRoomCorridors layout;
  Random random(77);
  const RoomPlan plan = PlaceRooms(layout, sizes, random);
  // A second generator with the same seed repeats the draws. The replay must ask for the same
  // ranges in the same order as PlaceRooms; one extra or swapped draw there would put all later
  // values out of step.
  Random replay(77);
  for (int i = 1; i <= 3; ++i) {
    int side = replay.Range(20, 45);
    // The comparison adds 1 to an even side and 0 to an odd one: 20 becomes 21, 33 stays 33.
    side += side % 2 == 0;
    const int dx = replay.Range(-5, 5);
    const int dy = replay.Range(45, 65);
    EXPECT_EQ(layout.GetRoom(i).Size.x, side);
    EXPECT_EQ(layout.GetRoom(i).Pos, (Int2{dx, -5 + dy}));
  }
  const int rotations[4] = {90, 0, -90, -180};
  // The drawn number is an index into the table above, so the order of its entries is part of what
  // is tested.
  for (std::size_t b = 1; b < plan.customRooms.size(); ++b)
    EXPECT_EQ(plan.customRooms[b].rotation, rotations[replay.Range(0, 4)]);
}

// The upper bound is excluded from the draw but can still come out as a size, because sides are
// made odd after drawing.
TEST(PlaceRooms, MaxSizeItselfOccursWhenItsPredecessorIsEven) {
  RoomSizes sizes = DefaultSizes();
  sizes.minSize = 20;
  sizes.maxSize = 21;  // only 20 can be drawn, made 21
  DTRoomCorridors layout;
  Random random(5);
  PlaceRooms(layout, sizes, random);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(layout.GetRoom(i).Size.x, 21);
}

// Each case spoils one field of otherwise valid sizes, so the error can be put down to that field.
TEST(PlaceRooms, RejectsSizesTheGeneratorCannotBuild) {
  DTRoomCorridors layout;
  Random random(1);
  RoomSizes tooSmall = DefaultSizes();
  tooSmall.minSize = 8;
  EXPECT_THROW(PlaceRooms(layout, tooSmall, random), Error);
  RoomSizes noBooster = DefaultSizes();
  // One side of zero is enough to be refused, even with the other side valid.
  noBooster.boosterRoom = {0, 11};
  EXPECT_THROW(PlaceRooms(layout, noBooster, random), Error);
  RoomSizes noArena = DefaultSizes();
  noArena.countRooms = 0;
  EXPECT_THROW(PlaceRooms(layout, noArena, random), Error);
  EXPECT_THROW(layout.GetRoom(50), Error);
}

}  // namespace
}  // namespace quarnel::levels
