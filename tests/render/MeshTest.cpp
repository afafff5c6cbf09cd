/*
 * Checks mesh geometry by measuring it: winding, size, the area seen from outside, cap coverage,
 * and the index arithmetic of building and combining meshes. The primitives come from
 * SharedPrimitive and their coarser versions from SmallStandIn, and both go through the same
 * measurements. At and VisibleArea form a small software rasteriser for the outline test, so no GL
 * is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
      // The three vertex normals are added without normalising, since just the sign of the dot
      // product counts.
      Vector3 normal = m.normals()[a] + m.normals()[b] + m.normals()[c];
      // A triangle with next to no area has no usable direction, so it is passed over instead of
      // being counted as wrong.
      if (face.sqrMagnitude() > 1e-12f && Vector3::Dot(face, normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "primitive " << static_cast<int>(type);
  }
}

// Capsule and cylinder are 2 tall for a width of 1. The plane spans 10 by 10 in x and z with no
// height, and the quad lies in x and y with no depth. Each is centred on its origin.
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

float At(Vector3 p, int axis) {
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The area a mesh covers as seen along -axis (x, y or z), from its faces that turn towards the viewer as
// back-face culling leaves them, sampled on a fine grid over its bounds.
float VisibleArea(const Mesh& m, int axis) {
  // The two axes across the view: y and z for axis 0, x and z for axis 1, x and y for axis 2.
  const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
  const Vector3 lo = m.bounds().min(), hi = m.bounds().max();
  const int n = 400;
  // Size of one cell in a 400 by 400 grid. A shape 1 wide gets cells of 0.0025. The mesh needs
  // some extent on both axes, as a zero here would be divided by below.
  const float du = (At(hi, u) - At(lo, u)) / n, dv = (At(hi, v) - At(lo, v)) / n;
  std::vector<bool> covered(n * n);
  const auto& t = m.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = m.vertices()[t[i]], b = m.vertices()[t[i + 1]], c = m.vertices()[t[i + 2]];
    if (At(Vector3::Cross(b - a, c - a), axis) <= 0) continue;  // faces away from the viewer
    // Twice the signed area of the triangle p, q, (x, y) in the view plane. Its sign tells on
    // which side of the edge the point lies, and 0 means on it.
    const auto edge = [&](Vector3 p, Vector3 q, float x, float y) {
      return (At(q, u) - At(p, u)) * (y - At(p, v)) - (At(q, v) - At(p, v)) * (x - At(p, u));
    };
    // Just the cells under the triangle's bounding box are visited. The clamp matters at the far
    // border, where a corner at hi gives 400 while the last cell is 399.
    const int i0 = std::max(0, static_cast<int>((std::min({At(a, u), At(b, u), At(c, u)}) - At(lo, u)) / du));
    const int i1 =
        std::min(n - 1, static_cast<int>((std::max({At(a, u), At(b, u), At(c, u)}) - At(lo, u)) / du));
    const int j0 = std::max(0, static_cast<int>((std::min({At(a, v), At(b, v), At(c, v)}) - At(lo, v)) / dv));
    const int j1 =
        std::min(n - 1, static_cast<int>((std::max({At(a, v), At(b, v), At(c, v)}) - At(lo, v)) / dv));
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j) {
        const float x = At(lo, u) + (i + 0.5f) * du, y = At(lo, v) + (j + 0.5f) * dv;
        const float e0 = edge(a, b, x, y), e1 = edge(b, c, x, y), e2 = edge(c, a, x, y);
        // Both signs are accepted because the chosen axes do not always keep the winding: seen
        // along y, with x and z as the plane, a face turned to the viewer comes out negative. Zero
        // counts as inside, so a cell centre on a shared edge is not lost.
        if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) covered[i * n + j] = true;
      }
  }
  // Cells are marked rather than summed, so overlapping triangles count once. The cap test below
  // is the one that notices overlaps.
  return static_cast<float>(std::count(covered.begin(), covered.end(), true)) * du * dv;
}

// Fewer sides must still cover the round shape's outline: seen from above (the play camera) and from the
// side, within a few percent of the true area, with no wedge or side missing.
TEST(Primitives, OutlinesCoverTheRoundShapes) {
  // The round shapes have radius 0.5, so the disc is pi / 4, about 0.785. From the side a cylinder
  // shows 1 * 2 = 2, and a capsule a unit square plus two half discs, about 1.785.
  constexpr float kPi = 3.14159265f, disc = kPi / 4;
  const Mesh& cylinder = SharedPrimitive(PrimitiveType::Cylinder);
  const Mesh& capsule = SharedPrimitive(PrimitiveType::Capsule);
  const StandIn* coarse = SmallStandIn(cylinder, 10);
  const StandIn* coarseCapsule = SmallStandIn(capsule, 10);
  ASSERT_TRUE(coarse && coarseCapsule);
  struct Case {
    const char* name;
    const Mesh& mesh;
    int axis;
    float area;
  } cases[] = {
      {"cylinder from above", cylinder, 1, disc},
      {"cylinder from the side", cylinder, 2, 2},
      {"small cylinder from above", *coarse->mesh, 1, disc},
      {"small cylinder from the side", *coarse->mesh, 2, 2},
      {"capsule from above", capsule, 1, disc},
      {"capsule from the side", capsule, 2, 1 + disc},
      {"small capsule from above", *coarseCapsule->mesh, 1, disc},
      {"small capsule from the side", *coarseCapsule->mesh, 2, 1 + disc},
      {"small capsule from the other side", *coarseCapsule->mesh, 0, 1 + disc},
      {"sphere from above", SharedPrimitive(PrimitiveType::Sphere), 1, disc},
      {"sphere from the side", SharedPrimitive(PrimitiveType::Sphere), 2, disc},
  };
  // The 5 percent leaves room for straight sides: a regular polygon of 12 sides inside its circle
  // covers about 0.955 of it and passes, one of 10 sides about 0.935 and fails.
  for (const Case& c : cases) EXPECT_NEAR(VisibleArea(c.mesh, c.axis) / c.area, 1.0f, 0.05f) << c.name;
}

// Each cap of a cylinder, the stand-in's too, covers its rim's polygon exactly once: its triangles' areas
// add up to the polygon's, on the top facing up and on the bottom facing down.
TEST(Primitives, CylinderCapsCoverTheirRimOnce) {
  const Mesh& cylinder = SharedPrimitive(PrimitiveType::Cylinder);
  const StandIn* coarse = SmallStandIn(cylinder, 10);
  ASSERT_NE(coarse, nullptr);
  for (const Mesh* mesh : {&cylinder, coarse->mesh}) {
    for (const float side : {1.0f, -1.0f}) {
      const float y = side > 0 ? mesh->bounds().max().y : mesh->bounds().min().y;
      // Distinct positions at the cap's height; vertices repeated at one spot for another normal
      // or uv are taken once. Every vertex at that height counts as rim, so the sum below holds
      // just for caps without a vertex in their middle.
      std::vector<Vector3> rim;
      for (const Vector3& p : mesh->vertices())
        if (std::fabs(p.y - y) < 1e-5f &&
            std::none_of(rim.begin(), rim.end(), [&](Vector3 q) { return Vector3::Distance(p, q) < 1e-5f; }))
          rim.push_back(p);
      // The area formula needs the corners in order round the y axis, and the vertex list need not
      // have them so.
      std::sort(rim.begin(), rim.end(),
                [](Vector3 a, Vector3 b) { return std::atan2(a.z, a.x) < std::atan2(b.z, b.x); });
      float polygon = 0;
      for (std::size_t i = 0; i < rim.size(); ++i) {
        const Vector3 a = rim[i], b = rim[(i + 1) % rim.size()];
        polygon += 0.5f * (a.x * b.z - b.x * a.z);
      }
      float caps = 0;
      const auto& t = mesh->triangles();
      for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = mesh->vertices()[t[i]], b = mesh->vertices()[t[i + 1]],
                      c = mesh->vertices()[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // Takes faces pointing straight up or down on this side. Walls have almost no y, and a cap
        // triangle wound the wrong way has the opposite sign, so its area goes missing from the
        // sum.
        if (face.y * side > 0.99f * face.magnitude()) caps += 0.5f * face.magnitude();
      }
      // Without this an empty rim would pass, as 0 equals 0.
      EXPECT_GT(rim.size(), 8u);
      EXPECT_NEAR(caps, std::fabs(polygon), 1e-5f)
          << mesh->triangles().size() / 3 << " triangles, side " << side;
    }
  }
}

// A grid plane of 2 x 3 cells.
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
      // Vertices run column by column with y + 1 = 4 to a column. The first cell has p = 0 and
      // gives 0, 1, 5 and 0, 5, 4, both wound to face up.
      uint32_t p = c * (y + 1) + r;
      tri.insert(tri.end(), {p, p + 1, p + y + 2, p, p + y + 2, p + y + 1});
    }
  Mesh m;
  // Vertices go in before triangles, since setTriangles refuses indices beyond the vertices
  // present.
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
  // With three vertices the last valid index is 2, so 3 is one too far; the second list is no
  // multiple of three. Either refusal leaves the mesh without triangles.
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
  // The second member's indices are shifted by the first member's vertex count.
  EXPECT_EQ(combined->triangles()[box.triangles().size()], box.triangles()[0] + box.vertexCount());
  EXPECT_NEAR(combined->bounds().min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(combined->bounds().max().x, 10.5f, 1e-4f);
  EXPECT_NEAR(combined->bounds().max().z, 6.0f, 1e-4f);
  // The second box is turned a quarter: its 2-wide x axis now runs along z.
  Mesh second;
  // The last box.vertexCount() vertices belong to the second member, so their bounds show its
  // placement alone: z from 4 to 6.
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
  // Rounding down and adding one puts the total above 70000 vertices whatever the sphere's own
  // count is.
  std::vector<CombineInstance> members(70000 / sphere.vertexCount() + 1,
                                       CombineInstance{&sphere, Matrix4(1.0f)});
  auto combined = CombineMeshes(members);
  ASSERT_GT(combined->vertexCount(), 65536u);
  EXPECT_EQ(combined->triangles().back(),
            sphere.triangles().back() + (members.size() - 1) * sphere.vertexCount());
}

}  // namespace
}  // namespace quarnel::render
