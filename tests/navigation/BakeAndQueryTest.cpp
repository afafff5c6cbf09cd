/*
 * Checks baking and the queries on baked surfaces: paths, nearest points, edges and random points.
 * Most tests share the arena with its one gap; the others bake their own worlds to check several
 * surfaces side by side and sources that cannot be baked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ArenaFixture.h"
#include "platform/core/Error.h"

namespace quarnel::navigation {
namespace {

TEST_F(Arena, PathGoesAroundTheWallThroughTheGap) {
  Path path;
  ASSERT_TRUE(nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  // Start, end and at least one turn at the gap.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Vector3::Distance(path.corners.front(), {-20, 0, -20}), 0.3f);
  EXPECT_LT(Vector3::Distance(path.corners.back(), {-20, 0, 20}), 0.3f);
  const bool throughGap =
      std::any_of(path.corners.begin(), path.corners.end(), [](Vector3 c) { return c.x > 19.5f; });
  EXPECT_TRUE(throughGap);
  EXPECT_GT(PathLength(path), 85);
}

// A path from a point to itself still succeeds and keeps both ends, so callers can read the first
// and last corner of a complete path.
TEST_F(Arena, PathOnOneSideIsStraightAndAPathToItselfHasTwoCorners) {
  Path path;
  ASSERT_TRUE(nav.CalculatePath({-20, 0, -20}, {10, 0, -20}, &path));
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(PathLength(path), 30, 0.1f);
  ASSERT_TRUE(nav.CalculatePath({5, 0, 5}, {5, 0, 5}, &path));
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_FLOAT_EQ(PathLength(path), 0);
}

TEST_F(Arena, PathWithAnEndOffTheSurfaceHasNoCorners) {
  Path path;
  EXPECT_FALSE(nav.CalculatePath({-20, 0, -20}, {80, 0, 0}, &path));
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(path.status, PathStatus::Invalid);
}

TEST_F(Arena, SamplingHoldsTheDistanceToASphere) {
  // The walkable edge lies near 29.4, a little inside the floor's 30. The point at (38, 38) is
  // thus 8.6 out on both axes, about 12.2 in all, beyond the limit of 10 although each axis alone
  // is within it.
  struct Case {
    Vector3 query;
    bool found;
  } cases[] = {
      {{5, 0, 5}, true},       // on the surface
      {{5, 6, 5}, true},       // above it
      {{0, 0, 38}, true},      // 8.6 past the edge
      {{38, 0, 38}, false},    // inside Detour's search box, but 12 from the corner
      {{100, 0, 100}, false},  // nowhere near
  };
  for (const Case& c : cases) {
    Vector3 result{1, 1, 1};
    EXPECT_EQ(nav.SamplePosition(c.query, 10, &result), c.found) << c.query.x << "," << c.query.z;
    if (c.found) {
      EXPECT_LE(Vector3::Distance(result, c.query), 10);
      EXPECT_NEAR(result.y, 0, 0.3f);
    }
  }
}

TEST_F(Arena, ClosestEdgeFindsTheBoundaryFromOutsideAndInside) {
  Vector3 edge;
  ASSERT_TRUE(nav.ClosestEdge({45, 0, 10}, 50, &edge));
  EXPECT_NEAR(edge.x, 29.4f, 0.3f);
  EXPECT_NEAR(edge.z, 10, 0.3f);
  ASSERT_TRUE(nav.ClosestEdge({-10, 0, -2}, 50, &edge));  // beside the wall
  // The wall's face is at z = -0.5; the boundary keeps about the same 0.6 margin from it as from
  // the floor's outer edge.
  EXPECT_NEAR(edge.z, -1.1f, 0.3f);
  EXPECT_FALSE(nav.ClosestEdge({200, 0, 200}, 50, &edge));
}

// Two generators with the same seed run in step, so equal points also require each query to draw
// equally from both. The extra 0.01 allows for rounding.
TEST_F(Arena, RandomPointsStayWithinReachAndFollowTheSeed) {
  Random a(7), b(7);
  for (int i = 0; i < 20; ++i) {
    Vector3 p, q;
    ASSERT_TRUE(nav.RandomPoint({-10, 0, -10}, 5, a, &p));
    ASSERT_TRUE(nav.RandomPoint({-10, 0, -10}, 5, b, &q));
    EXPECT_EQ(p, q);
    EXPECT_LE(Flat(p, {-10, 0, -10}), 5.01f);
  }
}

// The first floor ends at x = 30 and the second begins at x = 70. Each answers queries near it,
// but no path leads across the space between.
TEST(NavigationSurfaces, SeveralSurfacesAreQueriedTogetherButNotJoined) {
  NavigationWorld nav;
  nav.Bake(WalledArena());
  NavMesh& east = nav.Bake(WalledArena({100, 0, 0}));
  Vector3 p;
  ASSERT_TRUE(nav.SamplePosition({100, 0, -10}, 1, &p));
  EXPECT_EQ(nav.Nearest({100, 0, -10}, 1).mesh, &east);
  Path path;
  EXPECT_TRUE(nav.CalculatePath({90, 0, -10}, {110, 0, -10}, &path));
  EXPECT_FALSE(nav.CalculatePath({0, 0, -10}, {100, 0, -10}, &path));
  nav.Remove(east);
  EXPECT_FALSE(nav.SamplePosition({100, 0, -10}, 1, &p));
}

// Refused in turn are an empty source, an index 2 with only two vertices, and a triangle with no
// walkable slope. The last check shows that a failed bake leaves no mesh behind.
TEST(NavigationBake, BadSourcesAreRefused) {
  NavigationWorld nav;
  EXPECT_THROW(nav.Bake({}), Error);
  BakeSource broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  broken.indices = {0, 1, 2};
  EXPECT_THROW(nav.Bake(broken), Error);
  BakeSource wallOnly;
  wallOnly.AddTriangle({0, 0, 0}, {0, 5, 0}, {5, 0, 0});  // vertical: nothing to walk on
  EXPECT_THROW(nav.Bake(wallOnly), Error);
  EXPECT_TRUE(nav.meshes().empty());
}

}  // namespace
}  // namespace quarnel::navigation
