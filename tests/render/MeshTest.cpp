#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/render/MeshCombine.h"
#include "platform/render/Primitives.h"

namespace quarnel::render {
namespace {

// Front faces must wind so that cross(b - a, c - a) points out, or back-face culling eats them.
TEST(Primitives, EveryTriangleFacesAlongItsNormals) {
  for (auto type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                    PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
    const Mesh& m = SharedPrimitive(type);
    ASSERT_FALSE(m.triangles().empty());
    int wrong = 0;
    for (size_t t = 0; t < m.triangles().size(); t += 3) {
      uint32_t a = m.triangles()[t], b = m.triangles()[t + 1], c = m.triangles()[t + 2];
      Vector3 face = Vector3::Cross(m.vertices()[b] - m.vertices()[a], m.vertices()[c] - m.vertices()[a]);
      Vector3 normal = m.normals()[a] + m.normals()[b] + m.normals()[c];
      if (face.sqrMagnitude() > 1e-12f && Vector3::Dot(face, normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "primitive " << static_cast<int>(type);
  }
}

TEST(Primitives, SizesAreUnitScaled) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  } cases[] = {{PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
               {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
               {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
  for (const auto& c : cases) {
    Vector3 s = SharedPrimitive(c.type).bounds().size();
    EXPECT_NEAR(s.x, c.size.x, 1e-3f);
    EXPECT_NEAR(s.y, c.size.y, 1e-3f);
    EXPECT_NEAR(s.z, c.size.z, 1e-3f);
    EXPECT_NEAR(SharedPrimitive(c.type).bounds().center.magnitude(), 0, 1e-3f);
  }
}

// The floor plane of the level builder: 2 x 3 cells.
TEST(Mesh, BuiltPlaneGetsUpNormalsAndBounds) {
  const int x = 2, y = 3;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  for (int c = 0; c <= x; ++c)
    for (int r = 0; r <= y; ++r) {
      v.push_back({float(c), 0, float(r)});
      uv.push_back({float(c) / (x + 1), float(r) / (y + 1)});
    }
  std::vector<uint32_t> tri;
  for (uint32_t c = 0; c < x; ++c)
    for (uint32_t r = 0; r < y; ++r) {
      uint32_t p = c * (y + 1) + r;
      tri.insert(tri.end(), {p, p + 1, p + y + 2, p, p + y + 2, p + y + 1});
    }
  Mesh m;
  m.setVertices(v);
  m.setUV(uv);
  m.setTriangles(tri);
  m.recalculateNormals();
  m.recalculateBounds();
  EXPECT_EQ(m.vertexCount(), 12u);
  EXPECT_EQ(m.triangles().size(), 36u);
  for (auto n : m.normals()) EXPECT_EQ(n, (Vector3{0, 1, 0}));
  EXPECT_EQ(m.bounds().min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(m.bounds().max(), (Vector3{2, 0, 3}));
}

TEST(Mesh, RejectsBadTriangleLists) {
  Mesh m;
  std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  m.setVertices(v);
  std::vector<uint32_t> outOfRange{0, 1, 3}, notTriangles{0, 1};
  EXPECT_THROW(m.setTriangles(outOfRange), Error);
  EXPECT_THROW(m.setTriangles(notTriangles), Error);
  EXPECT_TRUE(m.triangles().empty());
}

TEST(MeshCombine, MembersLandInWorldSpaceWithOffsetIndices) {
  const Mesh& box = SharedPrimitive(PrimitiveType::Box);
  std::vector<CombineInstance> members{{&box, TRS({10, 0, 0}, Quaternion::identity(), Vector3::one())},
                                       {&box, TRS({0, 0, 5}, Quaternion::Euler(0, 90, 0), {2, 1, 1})}};
  auto combined = CombineMeshes(members);
  ASSERT_EQ(combined->vertexCount(), box.vertexCount() * 2);
  ASSERT_EQ(combined->triangles().size(), box.triangles().size() * 2);
  EXPECT_EQ(combined->triangles()[box.triangles().size()], box.triangles()[0] + box.vertexCount());
  EXPECT_NEAR(combined->bounds().min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(combined->bounds().max().x, 10.5f, 1e-4f);
  EXPECT_NEAR(combined->bounds().max().z, 6.0f, 1e-4f);
  // The second box is turned a quarter: its 2-wide x axis now runs along z.
  Mesh second;
  std::vector<Vector3> tail(combined->vertices().begin() + static_cast<long>(box.vertexCount()),
                            combined->vertices().end());
  second.setVertices(tail);
  second.recalculateBounds();
  EXPECT_NEAR(second.bounds().min().z, 4.0f, 1e-4f);
  EXPECT_NEAR(second.bounds().size().x, 1.0f, 1e-4f);
  // Normals turn with their member and stay unit length.
  for (auto n : combined->normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
}

// Merged rooms pass 65535 vertices; indices must not wrap.
TEST(MeshCombine, KeepsIndicesPast16Bits) {
  const Mesh& sphere = SharedPrimitive(PrimitiveType::Sphere);
  std::vector<CombineInstance> members(70000 / sphere.vertexCount() + 1,
                                       CombineInstance{&sphere, Matrix4(1.0f)});
  auto combined = CombineMeshes(members);
  ASSERT_GT(combined->vertexCount(), 65536u);
  EXPECT_EQ(combined->triangles().back(),
            sphere.triangles().back() + (members.size() - 1) * sphere.vertexCount());
}

}  // namespace
}  // namespace quarnel::render
