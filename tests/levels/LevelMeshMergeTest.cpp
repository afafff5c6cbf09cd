// A room's pieces merged as cameras above the floor see them.
#include "levels/LevelMeshMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace quarnel::levels {
namespace {

using Triangle = std::array<float, 9>;

// The world-space triangles of a mesh, rounded so that equal placements compare equal.
std::multiset<Triangle> Triangles(const render::Mesh& m) {
  std::multiset<Triangle> out;
  const auto round = [](float f) { return std::round(f * 1e4f) / 1e4f; };
  for (std::size_t i = 0; i < m.triangles().size(); i += 3) {
    Triangle t{};
    for (int k = 0; k < 3; ++k) {
      const Vector3 p = m.vertices()[m.triangles()[i + k]];
      t[3 * k] = round(p.x), t[3 * k + 1] = round(p.y), t[3 * k + 2] = round(p.z);
    }
    out.insert(t);
  }
  return out;
}

// Faces straight down with every corner at or under the floor's top (y = 0): no camera above sees them.
bool UnderTheFloor(const Triangle& t) {
  const Vector3 a{t[0], t[1], t[2]}, b{t[3], t[4], t[5]}, c{t[6], t[7], t[8]};
  const Vector3 face = Vector3::Cross(b - a, c - a);
  return std::max({a.y, b.y, c.y}) <= 1e-3f && face.y < -0.99f * face.magnitude();
}

TEST(LevelMeshMerge, KeepsEveryFaceACameraAboveSeesInTheShapeTheScreenSizeNeeds) {
  const render::Mesh& box = render::SharedPrimitive(render::PrimitiveType::Box);
  const render::Mesh& cylinder = render::SharedPrimitive(render::PrimitiveType::Cylinder);
  // A barrel: 0.7 across, standing on the floor; about 20 pixels across at 28 pixels a unit.
  const render::Matrix4 barrel = render::TRS({3, 0.5f, 1}, Quaternion::Euler(0, 30, 0), {0.7f, 0.5f, 0.7f});
  const render::Mesh& coarse = *render::SmallStandIn(cylinder, 0.7f * 28)->mesh;
  struct Case {
    const char* name;
    const render::Mesh& mesh;
    render::Matrix4 placement;
    float pixelsPerUnit;
    const render::Mesh& drawn;  // what the piece should merge as, before its faces under the floor go
    bool losesFaces;
  } cases[] = {
      {"a box standing on the floor", box,
       render::TRS({2, 0.5f, -4}, Quaternion::Euler(0, 45, 0), Vector3::one()), 28, box, true},
      {"a box sunk into the floor", box, render::TRS({0, 0.2f, 0}, Quaternion::identity(), Vector3::one()),
       28, box, true},
      {"a box hanging over the floor", box, render::TRS({0, 2, 0}, Quaternion::identity(), Vector3::one()),
       28, box, false},
      {"a box turned over on the floor", box,
       render::TRS({0, 0.5f, 0}, Quaternion::Euler(180, 0, 0), Vector3::one()), 28, box, true},
      {"a small barrel", cylinder, barrel, 28, coarse, true},
      {"a barrel seen close", cylinder, barrel, 200, cylinder, true},
  };
  for (const Case& c : cases) {
    const std::vector<render::CombineInstance> piece{{&c.mesh, c.placement}};
    const auto merged = MergeLevelPieces(piece, c.pixelsPerUnit, true);
    const std::vector<render::CombineInstance> expected{{&c.drawn, c.placement}};
    std::multiset<Triangle> seen;
    for (const Triangle& t : Triangles(*render::CombineMeshes(expected)))
      if (!UnderTheFloor(t)) seen.insert(t);
    EXPECT_EQ(Triangles(*merged), seen) << c.name;
    EXPECT_EQ(seen.size() < Triangles(*render::CombineMeshes(expected)).size(), c.losesFaces) << c.name;
    EXPECT_EQ(merged->normals().size(), merged->vertexCount()) << c.name;
    EXPECT_EQ(merged->uv().size(), merged->vertexCount()) << c.name;
  }
}

TEST(LevelMeshMerge, PiecesOfOneMergeKeepTheirOwnFaces) {
  const render::Mesh& box = render::SharedPrimitive(render::PrimitiveType::Box);
  const std::vector<render::CombineInstance> pieces{
      {&box, render::TRS({0, 0.5f, 0}, Quaternion::identity(), Vector3::one())},
      {&box, render::TRS({5, 3, 0}, Quaternion::identity(), Vector3::one())},
      {&box, render::TRS({0, 0.5f, 7}, Quaternion::identity(), {2, 1, 2})}};
  const auto merged = MergeLevelPieces(pieces, 28, true);
  // Two bottoms on the floor go; the hanging box keeps its own, and every index points at its own piece.
  EXPECT_EQ(merged->triangles().size(), (3 * 12 - 2 * 2) * 3u);
  EXPECT_EQ(merged->vertexCount(), 3 * 24 - 2 * 4u);
  EXPECT_NEAR(merged->bounds().max().y, 3.5f, 1e-4f);
  EXPECT_NEAR(merged->bounds().max().z, 8, 1e-4f);
}

// Faces between touching solid boxes lie inside the solid and go; every other face stays, so each piece
// keeps its outline and the merge its bounds.
TEST(LevelMeshMerge, FacesInsideTouchingBoxesGo) {
  const render::Mesh& box = render::SharedPrimitive(render::PrimitiveType::Box);
  const auto at = [&](Vector3 p, Vector3 size = Vector3::one(), float yaw = 0) {
    return render::CombineInstance{&box, render::TRS(p, Quaternion::Euler(0, yaw, 0), size)};
  };
  struct Case {
    const char* name;
    std::vector<render::CombineInstance> pieces;
    bool opaque;
    std::size_t hidden;  // triangles inside the solid, besides those under the floor
  } cases[] = {
      {"two side by side", {at({0.5f, 0.5f, 0.5f}), at({1.5f, 0.5f, 0.5f})}, true, 4},
      {"a row of three", {at({0.5f, 0.5f, 0.5f}), at({1.5f, 0.5f, 0.5f}), at({2.5f, 0.5f, 0.5f})}, true, 8},
      {"one stacked on another", {at({0.5f, 0.5f, 0.5f}), at({0.5f, 1.5f, 0.5f})}, true, 4},
      {"half a cell apart", {at({0.5f, 0.5f, 0.5f}), at({1.5f, 0.5f, 1.0f})}, true, 0},
      {"with a gap", {at({0.5f, 0.5f, 0.5f}), at({1.52f, 0.5f, 0.5f})}, true, 0},
      {"a quarter turn", {at({0.5f, 0.5f, 0.5f}), at({1.5f, 0.5f, 0.5f}, {1, 1, 1}, 90)}, true, 4},
      // The turned box's bounds hold the other's face; the box itself does not.
      {"an eighth turn", {at({0.5f, 0.5f, 0.5f}), at({1.7071f, 0.5f, 0.5f}, {1, 1, 1}, 45)}, true, 0},
      {"a unit beside a wide one", {at({1, 0.5f, 1}, {2, 1, 2}), at({2.5f, 0.5f, 0.5f})}, true, 2},
      {"a slab on a wide one",
       {at({1.5f, 0.5f, 1.5f}, {3, 1, 3}), at({1.5f, 1.05f, 1.5f}, {1, 0.1f, 1})},
       true,
       2},
      {"drawn see-through", {at({0.5f, 0.5f, 0.5f}), at({1.5f, 0.5f, 0.5f})}, false, 0},
  };
  for (const Case& c : cases) {
    std::multiset<Triangle> seen;
    for (const Triangle& t : Triangles(*render::CombineMeshes(c.pieces)))
      if (!UnderTheFloor(t)) seen.insert(t);
    const auto merged = MergeLevelPieces(c.pieces, 28, c.opaque);
    const std::multiset<Triangle> kept = Triangles(*merged);
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), kept.begin(), kept.end())) << c.name;
    EXPECT_EQ(seen.size() - kept.size(), c.hidden) << c.name;
    render::Bounds all = render::CombineMeshes(c.pieces)->bounds();
    EXPECT_LT(Vector3::Distance(merged->bounds().min(), all.min()), 1e-4f) << c.name;
    EXPECT_LT(Vector3::Distance(merged->bounds().max(), all.max()), 1e-4f) << c.name;
  }
}

TEST(LevelMeshMerge, PixelsPerUnitOnTheFloorNearestTheCamera) {
  render::Camera perspective;
  perspective.position = {4, 20, -12};
  perspective.fieldOfView = 60;
  perspective.pixelHeightOverride = 720;
  render::Camera orthographic;
  orthographic.orthographic = true;
  orthographic.orthographicSize = 20;
  orthographic.pixelHeightOverride = 256;
  EXPECT_NEAR(NearestFloorPixelsPerUnit(perspective), 720 / (2 * std::tan(30 * kDeg2Rad) * 20), 1e-3f);
  EXPECT_NEAR(NearestFloorPixelsPerUnit(orthographic), 256.0f / 40, 1e-4f);
}

}  // namespace
}  // namespace quarnel::levels
