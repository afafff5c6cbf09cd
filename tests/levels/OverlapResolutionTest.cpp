#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "levels/OverlapResolution.h"

namespace quarnel::levels {
namespace {

struct Placed {
  Int2 pos;
  int side;
};

struct OverlapCase {
  const char* name;
  std::vector<Placed> rooms;  // one room per pack
  std::vector<Int2> expected;
  int passes;
};

class OverlapExamples : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapExamples, EndsWhereWorkedOut) {
  const OverlapCase& c = GetParam();
  std::vector<std::unique_ptr<VertexNode>> owned;
  std::vector<VertexNode*> rooms;
  for (const Placed& p : c.rooms) {
    owned.push_back(std::make_unique<VertexNode>(p.pos, Int2{p.side, p.side}, true));
    rooms.push_back(owned.back().get());
  }
  const OverlapResult result = OverlapCheck(rooms);
  EXPECT_TRUE(result.resolved);
  EXPECT_EQ(result.passes, c.passes);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    EXPECT_EQ(rooms[i]->Pos.x, c.expected[i].x) << "room " << i;
    EXPECT_EQ(rooms[i]->Pos.y, c.expected[i].y) << "room " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, OverlapExamples,
    ::testing::Values(
        // The sixteenth pass is the first in which nothing is pushed.
        OverlapCase{"Side21Pair", {{{0, 0}, 21}, {{3, 1}, 21}}, {{-15, 0}, {17, 1}}, 16},
        OverlapCase{"SinglePackNeverMoves", {{{7, -3}, 31}}, {{7, -3}}, 1},
        // Boxes of 20 cells whose edges meet at x = 10 still push; the first pack's step already parts
        // them, and the second sees that within the same pass.
        OverlapCase{"TouchingBoxesPush", {{{0, 0}, 10}, {{20, 0}, 10}}, {{-1, 0}, {20, 0}}, 2},
        // Coincident centres: the later pack steps along +x first, then both drift apart by a cell a
        // pass until their 21-cell boxes no longer touch.
        OverlapCase{"CoincidentCentres", {{{0, 0}, 11}, {{0, 0}, 11}}, {{-11, 0}, {11, 0}}, 13},
        OverlapCase{"ApartFromTheStart", {{{0, 0}, 11}, {{0, 40}, 11}}, {{0, 0}, {0, 40}}, 1}),
    [](const auto& info) { return info.param.name; });

TEST(OverlapStep, RoundsHalvesToEven) {
  struct Case {
    Vector2 push;
    Int2 step;
  };
  const Case cases[] = {{{0.5f, -1.5f}, {0, -2}},
                        {{1.5f, 2.5f}, {2, 2}},
                        {{-0.5f, 0.49f}, {0, 0}},
                        {{-2.5f, 0.51f}, {-2, 1}},
                        {{0.0f, 0.0f}, {0, 0}}};
  for (const Case& c : cases) {
    const Int2 step = WholeCellStep(c.push);
    EXPECT_EQ(step.x, c.step.x) << c.push.x;
    EXPECT_EQ(step.y, c.step.y) << c.push.y;
  }
}

TEST(OverlapPacks, JoinedRoomsMoveTogether) {
  // An arena with two attached rooms, and a start room on top of it.
  VertexNode arena({0, 40}, {21, 21}, true), finish({0, 80}, {21, 21}, true),
      booster({45, 40}, {11, 11}, true);
  VertexNode start({0, 35}, {11, 11}, true);
  for (VertexNode* other : {&finish, &booster}) {
    arena.AddConnection(other);
    other->AddConnection(&arena);
  }
  const std::vector<VertexNode*> rooms{&start, &arena, &finish, &booster};
  const auto packs = FormPacks(rooms);
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0], (RoomPack{&start}));
  EXPECT_EQ(packs[1], (RoomPack{&arena, &finish, &booster}));

  ASSERT_TRUE(OverlapCheck(rooms).resolved);
  EXPECT_FALSE(PacksOverlap({&start}, {&arena, &finish, &booster}));
  EXPECT_EQ(finish.Pos - arena.Pos, (Int2{0, 40}));
  EXPECT_EQ(booster.Pos - arena.Pos, (Int2{45, 0}));
}

}  // namespace
}  // namespace quarnel::levels
