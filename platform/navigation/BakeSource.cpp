/*
 * Appends shapes to one vertex list and one index list: quads and box tops are split in two and go
 * through AddTriangle, while AddBox lays its top as a quad and then adds walls on shared corners.
 * Existing entries stay untouched, so shapes can be added in any sequence before NavMesh::Bake
 * reads the lists.
 */
#include "platform/navigation/BakeSettings.h"

#include "platform/engine/Transform.h"

namespace quarnel::navigation {

void BakeSource::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  // Taken before the insert, so the indices name the three vertices about to be added.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void BakeSource::AddQuad(float minX, float minZ, float maxX, float maxZ, float y) {
  // Counter-clockwise seen from above in Recast's convention.
  const Vector3 a{minX, y, minZ}, b{minX, y, maxZ}, c{maxX, y, maxZ}, d{maxX, y, minZ};
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void BakeSource::AddBoxTop(const Transform& t, Vector3 center, Vector3 size) {
  const Vector3 c = center, h = size * 0.5f;
  const Vector3 top[4] = {{c.x - h.x, c.y + h.y, c.z - h.z},
                          {c.x - h.x, c.y + h.y, c.z + h.z},
                          {c.x + h.x, c.y + h.y, c.z + h.z},
                          {c.x + h.x, c.y + h.y, c.z - h.z}};
  Vector3 w[4];
  // The corners are transformed singly, so a tilted box gives a tilted quad that the bake's slope
  // test can still reject.
  for (int i = 0; i < 4; ++i) w[i] = t.TransformPoint(top[i]);
  AddTriangle(w[0], w[1], w[2]);
  AddTriangle(w[0], w[2], w[3]);
}

void BakeSource::AddBox(Vector3 center, Vector3 size) {
  const Vector3 h = size * 0.5f;
  const Vector3 lo = center - h, hi = center + h;
  AddQuad(lo.x, lo.z, hi.x, hi.z, hi.y);
  // Read after AddQuad, which has added six vertices: on an empty source base is 6, and side {0,
  // 1, 5, 4} becomes triangles 6, 7, 11 and 6, 11, 10.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {{lo.x, lo.y, lo.z},
                                   {hi.x, lo.y, lo.z},
                                   {hi.x, lo.y, hi.z},
                                   {lo.x, lo.y, hi.z},
                                   {lo.x, hi.y, lo.z},
                                   {hi.x, hi.y, lo.z},
                                   {hi.x, hi.y, hi.z},
                                   {lo.x, hi.y, hi.z}});
  // Four sides, each two triangles; the rasterizer needs no particular winding for walls.
  const int sides[4][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& s : sides)
    indices.insert(indices.end(),
                   {base + s[0], base + s[1], base + s[2], base + s[0], base + s[2], base + s[3]});
}

}  // namespace quarnel::navigation
