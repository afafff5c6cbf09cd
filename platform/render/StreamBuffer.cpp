#include "platform/render/StreamBuffer.h"

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Mesh.h"

namespace quarnel::render {

StreamBuffer::~StreamBuffer() {
  if (!GraphicsDevice::HasContext() || generation_ != GraphicsDevice::Generation()) return;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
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
  for (std::uint32_t i : mesh.triangles()) indices_.push_back(base + i);
  return first;
}

void StreamBuffer::upload(unsigned instanceBuffer) {
  if (generation_ != GraphicsDevice::Generation()) {
    // Made under an earlier context: its names mean nothing now.
    generation_ = GraphicsDevice::Generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetVertexAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    SetInstanceAttributes(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
}

void StreamBuffer::bind() const {
  glBindVertexArray(vao_);
}

}  // namespace quarnel::render
