#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/VertexLayout.h"

namespace quarnel::render {

// Triangle mesh kept on the CPU and uploaded to GL when it changed since the last draw.
// Indices are 32 bits wide: merged meshes pass 65535 vertices.
class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);  // copies the data, not the GL buffers
  Mesh& operator=(const Mesh& other);
  ~Mesh();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return indices_; }
  size_t vertexCount() const { return vertices_.size(); }

  void setVertices(std::span<const Vector3> v);
  void setNormals(std::span<const Vector3> n);
  void setUV(std::span<const Vector2> uv);
  void setColors(std::span<const Color> c);
  // Throws Error when an index points past the vertices or the count is not a multiple of 3.
  void setTriangles(std::span<const uint32_t> indices);

  // Area-weighted vertex normals from the triangles (front faces wind so that
  // cross(b - a, c - a) points out).
  void recalculateNormals();
  void recalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  // For a mesh that is drawn turned (stand-ins) and must cull as the shape it stands for.
  void setBounds(const Bounds& bounds);
  // Changes with every change of the data or the bounds, never to a value another mesh has had.
  std::uint64_t revision() const { return revision_; }

  // Direct access for code that rebuilds a mesh every frame without reallocating; call markChanged after.
  std::vector<Vector3>& editVertices() { return vertices_; }
  std::vector<Vector2>& editUV() { return uv_; }
  std::vector<Color>& editColors() { return colors_; }
  std::vector<Vector3>& editNormals() { return normals_; }
  std::vector<uint32_t>& editTriangles() { return indices_; }
  void markChanged();

  // Rebuilt every frame: the renderer draws it from its stream of such meshes (StreamBuffer), and bind
  // is not used.
  bool streamed() const { return streamed_; }
  void setStreamed(bool streamed) { streamed_ = streamed; }
  // The vertices as the GL reads them, vertexCount() of them (missing normals point up, colours white).
  void writeVertices(Vertex* out) const;

  // GL side: uploads when changed and binds the vertex array whose per-instance attributes
  // read from instanceBuffer. Returns false when there is nothing to draw.
  bool bind(unsigned instanceBuffer) const;

 private:
  void releaseGl() const;

  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t revision_;
  bool streamed_ = false;

  mutable bool dirty_ = true;
  mutable unsigned generation_ = 0;
  mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  mutable size_t vboCapacity_ = 0, iboCapacity_ = 0;
  mutable std::vector<unsigned char> staging_;
};

}  // namespace quarnel::render
