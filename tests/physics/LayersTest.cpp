/*
 * Checks which bits layer numbers map to and that a collision matrix stays symmetric while pairs
 * are switched off and on again.
 */
#include <gtest/gtest.h>

#include "platform/physics/Layers.h"

namespace quarnel::physics {
namespace {

TEST(Layers, BitsAreUnsignedAndOutOfRangeLayersHaveNone) {
  EXPECT_EQ(LayerBit(0), 1u);
  EXPECT_EQ(LayerBit(31), 0x80000000u);
  EXPECT_EQ(LayerBit(32), 0u);
  EXPECT_EQ(LayerBit(-1), 0u);
  EXPECT_TRUE(InMask(static_cast<LayerMask>(-1), 31));
  EXPECT_FALSE(InMask(~LayerBit(5), 5));
}

TEST(Layers, MatrixIsSymmetricAndStartsAllColliding) {
  CollisionMatrix m;
  EXPECT_TRUE(m.Collides(3, 30));
  m.SetCollides(3, 30, false);
  EXPECT_FALSE(m.Collides(3, 30));
  EXPECT_FALSE(m.Collides(30, 3));
  EXPECT_TRUE(m.Collides(3, 3));
  // Row 3 loses just bit 30, giving 0xBFFFFFFF; restoring the pair in reverse order below must
  // bring back the default matrix.
  EXPECT_EQ(m.Row(3), ~LayerBit(30));
  m.SetCollides(30, 3, true);
  EXPECT_EQ(m, CollisionMatrix{});
  m.SetCollides(40, 1, false);  // ignored
  EXPECT_EQ(m, CollisionMatrix{});
}

}  // namespace
}  // namespace quarnel::physics
