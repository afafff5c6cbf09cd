/*
 * Gathers meshes in CPU vectors and sends them to the GL together. A pass runs clear, append for
 * each mesh, upload, then bind and draws that use the offsets append returned. The GL objects are
 * made in upload whenever the device generation differs from the stored one.
 */
#include "platform/render/StreamBuffer.h"

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Mesh.h"

namespace quarnel::render {

StreamBuffer::~StreamBuffer() {
  if (!GraphicsDevice::HasContext() || generation_ != GraphicsDevice::Generation()) return;
  if (gl_.vao) glDeleteVertexArrays(1, &gl_.vao);
  if (gl_.vbo) glDeleteBuffers(1, &gl_.vbo);
  if (gl_.ibo) glDeleteBuffers(1, &gl_.ibo);
}

void StreamBuffer::clear() {
  vertices_.clear();
  indices_.clear();
}

std::size_t StreamBuffer::append(const Mesh& mesh) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::size_t first = indices_.size();
  vertices_.resize(vertices_.size() + mesh.vertexCount());
  mesh.writeVertices(&vertices_[base]);
  // A mesh counts its indices from its own first vertex: after 100 stored vertices, index 2
  // becomes 102.
  for (std::uint32_t i : mesh.triangles()) indices_.push_back(base + i);
  return first;
}

void StreamBuffer::upload(unsigned instanceBuffer) {
  if (generation_ != GraphicsDevice::Generation()) {
    // Made under an earlier context: its names mean nothing now.
    generation_ = GraphicsDevice::Generation();
    gl_ = CreateMeshVertexArray(instanceBuffer);
  }
  glBindVertexArray(gl_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Needs no bind of its own, since the index buffer binding belongs to the vertex array bound
  // above.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
}

void StreamBuffer::bind() const {
  glBindVertexArray(gl_.vao);
}

}  // namespace quarnel::render
