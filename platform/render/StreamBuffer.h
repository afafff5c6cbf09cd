#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/VertexLayout.h"

namespace quarnel::render {

class Mesh;

// Geometry built anew every frame (lines, trails) gathered from its meshes into one vertex and one index
// buffer, each uploaded with one call into fresh storage: no draw waits for the GL to finish with the data
// of an earlier pass, and those meshes keep no buffers of their own.
class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void clear();
  bool empty() const { return indices_.empty(); }
  // Appends the mesh's vertices and triangles; returns where its indices start in the stream.
  std::size_t append(const Mesh& mesh);
  // Uploads what was appended since clear, with the vertex array's per-instance attributes reading from
  // instanceBuffer; it stays bound.
  void upload(unsigned instanceBuffer);
  // Binds the vertex array for drawing the indices from an append.
  void bind() const;

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  VertexArrayNames gl_;
  unsigned generation_ = 0;
};

}  // namespace quarnel::render
