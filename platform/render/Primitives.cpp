#include "platform/render/Primitives.h"

#include <array>
#include <cmath>

namespace quarnel::render {
namespace {

constexpr float kPi = 3.14159265358979f;
// Low-poly on purpose: hundreds of bullets and characters go through the software rasteriser.
constexpr int kSegments = 16;
constexpr int kSphereSegments = 12;  // coarser still: spheres are mostly bullets and pickups, small and many

struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;

  uint32_t add(Vector3 p, Vector3 normal, Vector2 t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // a, b, c, d wound so that cross(b - a, c - a) points along the outward normal.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { idx.insert(idx.end(), {a, b, c, a, c, d}); }
  std::unique_ptr<Mesh> finish() {
    auto m = std::make_unique<Mesh>();
    m->setVertices(v);
    m->setNormals(n);
    m->setUV(uv);
    m->setTriangles(idx);
    m->recalculateBounds();
    return m;
  }
};

// A face of the box: centre c, axes u (right) and w (up) as seen from outside.
void boxFace(Builder& b, Vector3 c, Vector3 u, Vector3 w) {
  Vector3 n = Vector3::Cross(w, u).normalized();
  uint32_t i0 = b.add(c - u - w, n, {0, 0});
  uint32_t i1 = b.add(c - u + w, n, {0, 1});
  uint32_t i2 = b.add(c + u + w, n, {1, 1});
  uint32_t i3 = b.add(c + u - w, n, {1, 0});
  b.quad(i0, i1, i2, i3);
}

std::unique_ptr<Mesh> box() {
  Builder b;
  const float h = 0.5f;
  boxFace(b, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // -z
  boxFace(b, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // +z
  boxFace(b, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // +x
  boxFace(b, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // -x
  boxFace(b, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // +y
  boxFace(b, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // -y
  return b.finish();
}

// A ring of a surface of revolution around y.
struct Ring {
  float radius, y;
  Vector3 normalScale;  // normal = (cos*sx, ny, sin*sz) before normalising
  float ny;
};

void lathe(Builder& b, const std::vector<Ring>& rings, int segments, float vScale) {
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::sin(a), cz = std::cos(a);
      Vector3 p{cx * rings[r].radius, rings[r].y, cz * rings[r].radius};
      Vector3 n = Vector3{cx * rings[r].normalScale.x, rings[r].ny, cz * rings[r].normalScale.z}.normalized();
      b.add(p, n,
            {static_cast<float>(s) / static_cast<float>(segments), (rings[r].y + vScale * 0.5f) / vScale});
    }
  }
  uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t lo = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      uint32_t hi = lo + stride;
      b.quad(lo, lo + 1, hi + 1, hi);
    }
}

void sphereRings(std::vector<Ring>& rings, float radius, float yOffset, float from, float to, int count) {
  for (int i = 0; i <= count; ++i) {
    float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(count);  // latitude
    float c = std::cos(t), s = std::sin(t);
    rings.push_back({radius * c, yOffset + radius * s, {c, 0, c}, s});
  }
}

std::unique_ptr<Mesh> sphere(int bands, int segments) {
  Builder b;
  std::vector<Ring> rings;
  sphereRings(rings, 0.5f, 0, -kPi / 2, kPi / 2, bands);
  lathe(b, rings, segments, 1.0f);
  return b.finish();
}

std::unique_ptr<Mesh> sphere() {
  return sphere(6, kSphereSegments);
}

std::unique_ptr<Mesh> capsule(int sides, int bandsPerCap) {
  Builder b;
  std::vector<Ring> rings;
  sphereRings(rings, 0.5f, -0.5f, -kPi / 2, 0, bandsPerCap);
  sphereRings(rings, 0.5f, 0.5f, 0, kPi / 2, bandsPerCap);
  lathe(b, rings, sides, 2.0f);
  return b.finish();
}

// A fan from its first rim vertex: two triangles fewer than one from the centre, and as flat and linear
// in uv, so it draws the same.
void disc(Builder& b, float y, bool up, int segments, float radius) {
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (int s = 0; s < segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.add({radius * std::sin(a), y, radius * std::cos(a)}, n,
          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 1; s + 1 < segments; ++s) {
    uint32_t p = first + static_cast<uint32_t>(s);
    if (up)
      b.idx.insert(b.idx.end(), {first, p, p + 1});
    else
      b.idx.insert(b.idx.end(), {first, p + 1, p});
  }
}

std::unique_ptr<Mesh> cylinder(int segments, float radius) {
  Builder b;
  lathe(b, {{radius, -1, {1, 0, 1}, 0}, {radius, 1, {1, 0, 1}, 0}}, segments, 2.0f);
  disc(b, 1, true, segments, radius);
  disc(b, -1, false, segments, radius);
  return b.finish();
}

// Sides of the stand-ins: their outlines stay within about half a pixel of the round ones below the sizes
// SmallStandIn gives them.
constexpr int kSmallCapSides = 8, kCapSides = 12, kCoarseCylinderSides = 10;
// Characters in play, about 25 pixels wide and twice as tall: 30-degree steps round and over the caps keep
// the outline within about half a pixel below 64 pixels tall.
constexpr int kCoarseCapsuleSides = 12, kCoarseCapsuleBands = 3;

// The area of the polygon of `sides` around the unit circle.
float polygonArea(int sides) {
  return 0.5f * static_cast<float>(sides) * std::sin(2.0f * kPi / static_cast<float>(sides));
}

// The radius of a polygon of `sides` with `outlineArea` (that of the unit outline it stands in for): it lies
// as much outside that outline as inside, so the stand-in covers as many pixels.
float sameAreaRadius(int sides, float outlineArea) {
  return std::sqrt(outlineArea / polygonArea(sides));
}

// Seen from above, as the play camera sees it, it covers the area of the round outline; edge on it is a few
// percent wider.
std::unique_ptr<Mesh> coarseCylinder(int segments) {
  return cylinder(segments, 0.5f * sameAreaRadius(segments, kPi));
}

// The front half of a unit sphere seen along +z: a rim of diameter 1 at z = 0 around a tip at z = -0.5,
// with the sphere's normals, so that it shades, and meets what stands in front of it, about as the
// sphere does.
std::unique_ptr<Mesh> facingCap(int sides) {
  Builder b;
  const uint32_t tip = b.add({0, 0, -0.5f}, {0, 0, -1}, {0.5f, 0.5f});
  const float radius = 0.5f * sameAreaRadius(sides, polygonArea(kSphereSegments));
  for (int s = 0; s < sides; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
    const float x = std::sin(a), y = std::cos(a);
    b.add({x * radius, y * radius, 0}, {x, y, 0}, {0.5f + 0.5f * x, 0.5f + 0.5f * y});
  }
  // Clockwise as the camera sees it, as every front face of ours.
  for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s)
    b.idx.insert(b.idx.end(), {tip, tip + 1 + s, tip + 1 + (s + 1) % static_cast<uint32_t>(sides)});
  auto mesh = b.finish();
  // Culled as the whole sphere, whichever way it is turned.
  mesh->setBounds({{}, Vector3::one() * 0.5f});
  return mesh;
}

std::unique_ptr<Mesh> plane() {
  Builder b;
  const int cells = 10;
  for (int c = 0; c <= cells; ++c)
    for (int r = 0; r <= cells; ++r)
      b.add({static_cast<float>(c) - 5.0f, 0, static_cast<float>(r) - 5.0f}, {0, 1, 0},
            {static_cast<float>(c) / cells, static_cast<float>(r) / cells});
  for (uint32_t c = 0; c < cells; ++c)
    for (uint32_t r = 0; r < cells; ++r) {
      uint32_t p = c * (cells + 1) + r;
      b.quad(p, p + 1, p + cells + 2, p + cells + 1);
    }
  return b.finish();
}

std::unique_ptr<Mesh> quad() {
  Builder b;
  Vector3 n{0, 0, -1};
  uint32_t i0 = b.add({-0.5f, -0.5f, 0}, n, {0, 0});
  uint32_t i1 = b.add({-0.5f, 0.5f, 0}, n, {0, 1});
  uint32_t i2 = b.add({0.5f, 0.5f, 0}, n, {1, 1});
  uint32_t i3 = b.add({0.5f, -0.5f, 0}, n, {1, 0});
  b.quad(i0, i1, i2, i3);
  return b.finish();
}

}  // namespace

std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return box();
    case PrimitiveType::Sphere:
      return sphere();
    case PrimitiveType::Capsule:
      return capsule(kSegments, 4);
    case PrimitiveType::Cylinder:
      return cylinder(kSegments, 0.5f);
    case PrimitiveType::Plane:
      return plane();
    case PrimitiveType::Quad:
      return quad();
  }
  return box();
}

const Mesh& SharedPrimitive(PrimitiveType type) {
  static std::array<std::unique_ptr<Mesh>, 6> meshes;
  auto& m = meshes[static_cast<size_t>(type)];
  if (!m) m = CreatePrimitive(type);
  return *m;
}

const StandIn* SmallStandIn(const Mesh& mesh, float pixels) {
  if (&mesh == &SharedPrimitive(PrimitiveType::Sphere)) {
    static const StandIn small{facingCap(kSmallCapSides).release(), 24.0f, true, true};
    static const StandIn cap{facingCap(kCapSides).release(), 48.0f, true};
    return pixels < small.belowPixels ? &small : pixels < cap.belowPixels ? &cap : nullptr;
  }
  if (&mesh == &SharedPrimitive(PrimitiveType::Capsule)) {
    static const StandIn coarse{capsule(kCoarseCapsuleSides, kCoarseCapsuleBands).release(), 64.0f, false};
    return pixels < coarse.belowPixels ? &coarse : nullptr;
  }
  if (&mesh == &SharedPrimitive(PrimitiveType::Cylinder)) {
    static const StandIn coarse{coarseCylinder(kCoarseCylinderSides).release(), 24.0f, false};
    return pixels < coarse.belowPixels ? &coarse : nullptr;
  }
  return nullptr;
}

}  // namespace quarnel::render
