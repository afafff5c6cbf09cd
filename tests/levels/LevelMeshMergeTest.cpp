// A room's pieces merged as cameras above the floor see them.
#include "levels/LevelMeshMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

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
    const auto merged = MergeLevelPieces(piece, c.pixelsPerUnit);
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
  const auto merged = MergeLevelPieces(pieces, 28);
  // Two bottoms on the floor go; the hanging box keeps its own, and every index points at its own piece.
  EXPECT_EQ(merged->triangles().size(), (3 * 12 - 2 * 2) * 3u);
  EXPECT_EQ(merged->vertexCount(), 3 * 24 - 2 * 4u);
  EXPECT_NEAR(merged->bounds().max().y, 3.5f, 1e-4f);
  EXPECT_NEAR(merged->bounds().max().z, 8, 1e-4f);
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
