/*
 * Keeps mesh data in CPU arrays and copies it to GL lazily. The setters and recalculateNormals
 * replace an array and go through markChanged, which sets dirty_ and takes a new revision; the
 * next bind interleaves the arrays with writeVertices and uploads them. Vertices go in before
 * triangles, because setTriangles checks indices against the vertices held at that moment. GL
 * names count only within the device generation they were made in, so bind and releaseGl compare
 * generations before using them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Error.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/VertexLayout.h"

namespace quarnel::render {
namespace {

// One counter serves all meshes, so equal revisions mean the same mesh in the same state; the
// first value given out is 1.
std::uint64_t NextRevision() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

Mesh::Mesh() : revision_(NextRevision()) {}

// The GL names, capacities and dirty_ keep their defaults, so the two meshes never delete the same
// buffers and the copy uploads on its first bind.
Mesh::Mesh(const Mesh& o)
    : vertices_(o.vertices_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      indices_(o.indices_),
      bounds_(o.bounds_),
      revision_(NextRevision()),
      streamed_(o.streamed_) {}

// The target keeps its own GL buffers; markChanged makes the next bind refill them.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  uv_ = o.uv_;
  colors_ = o.colors_;
  indices_ = o.indices_;
  bounds_ = o.bounds_;
  streamed_ = o.streamed_;
  markChanged();
  return *this;
}

Mesh::~Mesh() {
  releaseGl();
}

void Mesh::releaseGl() const {
  // After a context change the same numbers may name other objects, so names from an older
  // generation are dropped without a delete.
  if (!GraphicsDevice::HasContext() || generation_ != GraphicsDevice::Generation()) return;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
}

void Mesh::setVertices(std::span<const Vector3> v) {
  vertices_.assign(v.begin(), v.end());
  markChanged();
}
void Mesh::setNormals(std::span<const Vector3> n) {
  normals_.assign(n.begin(), n.end());
  markChanged();
}
void Mesh::setUV(std::span<const Vector2> uv) {
  uv_.assign(uv.begin(), uv.end());
  markChanged();
}
void Mesh::setColors(std::span<const Color> c) {
  colors_.assign(c.begin(), c.end());
  markChanged();
}

void Mesh::setTriangles(std::span<const uint32_t> indices) {
  // Both checks come before the assign, so a throw leaves the old triangles in place. With 4
  // vertices, indices 0 to 3 pass and 4 throws.
  if (indices.size() % 3 != 0)
    throw Error("Mesh triangle list length is not a multiple of 3",
                std::to_string(indices.size()) + " indices");
  for (uint32_t i : indices)
    if (i >= vertices_.size())
      throw Error("Mesh triangle index out of range",
                  "index " + std::to_string(i) + " with " + std::to_string(vertices_.size()) + " vertices");
  indices_.assign(indices.begin(), indices.end());
  markChanged();
}

void Mesh::recalculateNormals() {
  normals_.assign(vertices_.size(), Vector3{});
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // Left unnormalised: the cross product's length is twice the triangle's area, which is what
    // weights the sum, and a degenerate triangle adds nothing.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (auto& n : normals_) n = n.normalized();
  markChanged();
}

void Mesh::markChanged() {
  dirty_ = true;
  revision_ = NextRevision();
}

// Leaves dirty_ alone, since bounds are not part of the uploaded data; the new revision is enough
// to show the change.
void Mesh::setBounds(const Bounds& bounds) {
  bounds_ = bounds;
  revision_ = NextRevision();
}

void Mesh::recalculateBounds() {
  revision_ = NextRevision();
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

// The caller provides room for vertexCount() elements. Shorter attribute arrays are filled with
// defaults vertex by vertex.
void Mesh::writeVertices(Vertex* out) const {
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Vertex& v = out[i];
    v.position = vertices_[i];
    v.normal = i < normals_.size() ? normals_[i] : Vector3{0, 1, 0};
    v.uv = i < uv_.size() ? uv_[i] : Vector2{};
    Color c = i < colors_.size() ? colors_[i] : Color::white();
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first
    // keeps the result within 0 to 255.
    v.color[0] = static_cast<uint8_t>(math::Clamp01(c.r) * 255.0f + 0.5f);
    v.color[1] = static_cast<uint8_t>(math::Clamp01(c.g) * 255.0f + 0.5f);
    v.color[2] = static_cast<uint8_t>(math::Clamp01(c.b) * 255.0f + 0.5f);
    v.color[3] = static_cast<uint8_t>(math::Clamp01(c.a) * 255.0f + 0.5f);
  }
}

bool Mesh::bind(unsigned instanceBuffer) const {
  if (indices_.empty() || vertices_.empty()) return false;
  if (generation_ != GraphicsDevice::Generation()) {
    // Made under an earlier context: its names mean nothing now.
    generation_ = GraphicsDevice::Generation();
    vao_ = vbo_ = ibo_ = 0;
    vboCapacity_ = iboCapacity_ = 0;
  }
  if (!vao_) {
    const VertexArrayNames names = CreateMeshVertexArray(instanceBuffer);
    vao_ = names.vao;
    vbo_ = names.vbo;
    ibo_ = names.ibo;
    // New buffers hold no data, so an unchanged mesh has to upload again too.
    dirty_ = true;
  }
  // Must precede the index upload: the element buffer binding belongs to the bound vertex array.
  glBindVertexArray(vao_);
  if (dirty_) {
    dirty_ = false;
    staging_.resize(vertices_.size() * sizeof(Vertex));
    writeVertices(reinterpret_cast<Vertex*>(staging_.data()));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Storage only grows. A smaller mesh overwrites the front of the buffer and leaves the
    // capacity as it was.
    if (staging_.size() > vboCapacity_) {
      vboCapacity_ = staging_.size();
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), staging_.data(), GL_DYNAMIC_DRAW);
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size()), staging_.data());
    }
    size_t ibytes = indices_.size() * sizeof(uint32_t);
    if (ibytes > iboCapacity_) {
      iboCapacity_ = ibytes;
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices_.data(),
                   GL_DYNAMIC_DRAW);
    } else {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices_.data());
    }
  }
  return true;
}

}  // namespace quarnel::render
