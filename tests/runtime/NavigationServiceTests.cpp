// The navigation service over a baked yard: sampling, the edge fallback, random points and paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/engine/Objects.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Path.h"
#include "runtime/services/EngineNavigationService.h"
#include "tests/runtime/RuntimeFixture.h"

using quarnel::Vector3;

namespace {
// An L-shaped yard of two floor slabs: a broad one over x -20..20, z -30..-5, and a strip over x 10..20
// running up to z = 10. The notch x < 10, z > -5 is off the mesh.
constexpr const char* kYard = R"({"kind": "template", "root": {"name": "Yard",
    "components": [{"type": "NavMeshSurface"}],
    "children": [
      {"name": "Broad", "transform": {"position": {"x": 0, "y": 0, "z": -17.5}},
       "components": [{"type": "BoxCollider", "fields": {"size": {"x": 40, "y": 0.1, "z": 25}}}]},
      {"name": "Strip", "transform": {"position": {"x": 15, "y": 0, "z": -10}},
       "components": [{"type": "BoxCollider", "fields": {"size": {"x": 10, "y": 0.1, "z": 40}}}]}
    ]}})";

// The bake erodes the floors by the agent radius (0.5) and works on a voxel grid.
constexpr float kEdgeSlack = 0.7f;

float Flat(Vector3 a, Vector3 b) {
  return quarnel::Vector2::Distance({a.x, a.z}, {b.x, b.z});
}
}  // namespace

class NavigationServiceTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/Yard.json", kYard);
    quarnel::SceneObject* yard = quarnel::Objects::Instantiate("Test/Yard");
    ASSERT_NE(yard, nullptr);
    auto* surface = yard->GetComponent<quarnel::navigation::NavMeshSurface>();
    surface->BuildNavMesh();
    ASSERT_NE(surface->navMesh(), nullptr);
    quarnel::Random::global().Seed(7);
  }
  bool OnYard(Vector3 p) const {
    const bool broad = p.x >= -20 && p.x <= 20 && p.z >= -30 && p.z <= -5;
    const bool strip = p.x >= 10 && p.x <= 20 && p.z >= -30 && p.z <= 10;
    return (broad || strip) && p.y > -0.1f && p.y < 0.5f;
  }

  EngineNavigationService navigation{contexts(), h.engine()};
};

TEST_F(NavigationServiceTest, SamplingTakesTheNearestPointWithinTenUnitsElseTheClosestEdge) {
  struct Case {
    const char* what;
    Vector3 query;
    Vector3 expected;  // in the ground plane
    bool edge;
  };
  const Case cases[] = {
      {"above the floor", {0, 3, -17.5f}, {0, 0, -17.5f}, false},
      {"beside the floor", {-25, 0, -17.5f}, {-19.5f, 0, -17.5f}, false},
      {"in the notch, nearer the strip", {7, 0, 2}, {10.5f, 0, 2}, false},
      {"far out", {-45, 0, -17.5f}, {-19.5f, 0, -17.5f}, true},
      {"far beyond the strip's end", {15, 0, 40}, {15, 0, 9.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.ClearLog();
    Vector3 result{99, 99, 99};
    ASSERT_TRUE(navigation.SamplePosition(c.query, result));
    EXPECT_TRUE(OnYard(result)) << result.x << ", " << result.y << ", " << result.z;
    EXPECT_LT(Flat(result, c.expected), kEdgeSlack);
    EXPECT_EQ(h.Logged(quarnel::LogType::Log, "Pos Edge"), c.edge);
  }
}

TEST_F(NavigationServiceTest, RandomPointsLieOnTheMeshAtADistanceWithinTheRange) {
  const Vector3 center{0, 0, -17.5f};
  struct Range {
    float min, max;
  };
  // The callers' ranges: spawning (0 to a radius) and the AI's two; and a fixed distance.
  for (const Range r : {Range{0, 6}, Range{5, 10}, Range{2, 3}, Range{4, 4}}) {
    SCOPED_TRACE(::testing::Message() << r.min << " to " << r.max);
    float nearest = r.max, farthest = r.min;
    for (int i = 0; i < 40; ++i) {
      Vector3 result;
      ASSERT_TRUE(navigation.SetRandomPosition(center, r.min, r.max, result));
      ASSERT_TRUE(OnYard(result)) << result.x << ", " << result.y << ", " << result.z;
      const float distance = Flat(result, center);
      ASSERT_GE(distance, r.min - 0.05f);
      ASSERT_LE(distance, r.max + 0.05f);
      nearest = std::min(nearest, distance);
      farthest = std::max(farthest, distance);
    }
    // The distance is drawn over the whole range, not pinned to one end.
    if (r.max - r.min > 1) {
      EXPECT_GT(farthest - nearest, (r.max - r.min) / 2);
    }
  }
  EXPECT_FALSE(h.Logged(quarnel::LogType::Log, "Pos Edge"));
}

TEST_F(NavigationServiceTest, RandomPointsOffTheMeshAreSampledBackOntoIt) {
  // From the broad slab's corner, most directions leave the floor; each lands on the nearest floor point.
  const Vector3 corner{-19, 0, -29};
  for (int i = 0; i < 20; ++i) {
    Vector3 result;
    ASSERT_TRUE(navigation.SetRandomPosition(corner, 3, 3, result));
    EXPECT_TRUE(OnYard(result)) << result.x << ", " << result.y << ", " << result.z;
    EXPECT_LE(Flat(result, corner), 3 + kEdgeSlack);
  }
}

TEST_F(NavigationServiceTest, APathGoesRoundTheNotchAndNoneReachesOffTheMesh) {
  const Vector3 from{-15, 0, -10}, to{15, 0, 5};
  quarnel::navigation::Path path;
  ASSERT_TRUE(navigation.CalculatePath(from, to, path));
  EXPECT_EQ(path.status, quarnel::navigation::PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // the straight line crosses the notch
  EXPECT_LT(Flat(path.corners.front(), from), 0.1f);
  EXPECT_LT(Flat(path.corners.back(), to), 0.1f);
  for (const Vector3& corner : path.corners) EXPECT_TRUE(OnYard(corner));
  // Every leg runs over the floor: its midpoint is not in the notch.
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const Vector3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
    EXPECT_FALSE(mid.x < 9.5f && mid.z > -4.5f) << "leg " << i;
  }

  EXPECT_FALSE(navigation.CalculatePath(from, {-15, 0, 20}, path));  // far into the notch
  EXPECT_TRUE(path.corners.empty());
}
