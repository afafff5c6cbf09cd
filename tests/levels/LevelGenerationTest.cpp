#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "levels/LevelGeneration.h"
#include "platform/core/Error.h"

namespace quarnel::levels {
namespace {

const std::vector<int> kArenaTiles{cell::kFloor, cell::kBand, cell::kCentre};

TEST(GenerateRoomsWithTriang, ReportsACorridorThatCannotBeLaid) {
  // An arena fenced in by its own custom rooms: corridors between ordinary rooms keep clear of custom
  // area, so none can reach it from the start room.
  DTRoomCorridors layout;
  layout.CreateRoom({0, -5}, {11, 11});
  VertexNode& arena = layout.CreateRoom({0, 80}, {21, 21});
  const struct {
    Int2 pos, size;
  } fence[] = {{{0, 105}, {61, 9}}, {{0, 55}, {61, 9}}, {{-25, 80}, {9, 41}}, {{25, 80}, {9, 41}}};
  for (const auto& f : fence) layout.CreateRoom(f.pos, f.size, 1).Custom = true;
  Random random(3);
  EXPECT_EQ(layout.GenerateRoomsWithTriang({&arena}, kArenaTiles, random), GenerationStatus::NoCorridorPath);
}

TEST(GenerateLevelLayout, GivesUpAfterBoundedAttempts) {
  // A finish room so large that it swallows the arena holding it: every draw fails the same way.
  RoomSizes sizes = testing::DefaultSizes();
  sizes.minSize = 21;
  sizes.maxSize = 22;
  sizes.finishRoom = {300, 300};
  DTRoomCorridors layout;
  Random random(9);
  const LevelLayout level = GenerateLevelLayout(layout, sizes, random);
  EXPECT_EQ(level.status, GenerationStatus::NoCorridorPath);
  EXPECT_EQ(level.attempts, kMaxGenerationAttempts);
}

TEST(GenerateLevelLayout, SucceedsAtOnceForThePlayLayout) {
  DTRoomCorridors layout;
  Random random(2024);
  const LevelLayout level = GenerateLevelLayout(layout, testing::DefaultSizes(), random);
  ASSERT_EQ(level.status, GenerationStatus::Success);
  EXPECT_EQ(level.plan.arenaList.size(), 3u);
  EXPECT_EQ(layout.stats().gridCells, layout.grid().Width() * layout.grid().Height());
  // Scene points of the start room: its centre and its lowest cell, in grid cells.
  const Vector3 centre = layout.GetWorldRoomPos(0);
  EXPECT_EQ(centre.x, layout.GetRoom(0).X() - layout.LowestX());
  EXPECT_EQ(centre.z, layout.GetRoom(0).Y() - layout.LowestY());
  EXPECT_EQ(layout.GetWorldRoomPosCorn(0).x, centre.x - 5.0f);
  EXPECT_EQ(layout.grid().GetCell(static_cast<int>(centre.x), static_cast<int>(centre.z)), cell::kFloor);
}

TEST(GenerateRoomsWithTriang, RefusesAnEmptyLayout) {
  DTRoomCorridors layout;
  Random random(1);
  EXPECT_THROW(layout.GenerateRoomsWithTriang({}, kArenaTiles, random), Error);
}

}  // namespace
}  // namespace quarnel::levels
