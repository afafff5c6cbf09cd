#include "platform/render/Draw2D.h"

#include <algorithm>

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"

namespace quarnel::render {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Draw2D::Draw2D() = default;

Draw2D::~Draw2D() {
  if (!GraphicsDevice::HasContext() || generation_ != GraphicsDevice::Generation()) return;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

void Draw2D::begin(int screenWidth, int screenHeight) {
  width_ = screenWidth;
  height_ = screenHeight;
  clips_.clear();
  clips_.push_back({0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void Draw2D::pushClip(const Rect& r) {
  clips_.push_back(Rect::Intersect(clips_.back(), r));
}

void Draw2D::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
}

void Draw2D::rect(const Rect& r, Color color) {
  quad(r, {0, 0, 1, 1}, nullptr, color);
}

void Draw2D::image(const Rect& r, const Texture& texture, Color tint, const Rect& uv) {
  quad(r, uv, &texture, tint);
}

void Draw2D::text(TextLabel& label, Vector2 position, Color tint) {
  const Texture2D* t = label.texture();
  Vector2 s = label.size();
  if (!t || s.x <= 0 || s.y <= 0) return;
  // Text images are stored top row first.
  quad({position.x, position.y, s.x, s.y}, {0, 1, 1, -1}, t, tint);
}

void Draw2D::quad(Rect r, Rect uv, const Texture* texture, Color color) {
  if (clips_.empty()) begin(width_, height_);
  Rect c = Rect::Intersect(clips_.back(), r);
  if (c.width <= 0 || c.height <= 0 || r.width <= 0 || r.height <= 0) return;
  // Cut the texture coordinates in proportion to the part that survived the clip.
  auto u = [&](float x) { return uv.x + (x - r.x) / r.width * uv.width; };
  auto v = [&](float y) { return uv.y + (y - r.y) / r.height * uv.height; };
  float u0 = u(c.x), u1 = u(c.xMax()), v0 = v(c.y), v1 = v(c.yMax());
  auto byte = [](float f) { return static_cast<uint8_t>(math::Clamp01(f) * 255.0f + 0.5f); };
  const uint8_t rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  auto vert = [&](float x, float y, float s, float t) {
    Vertex out{{x, y, 0}, {0, 0, 1}, {s, t}, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    vertices_.push_back(out);
  };
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vert(c.x, c.y, u0, v0);
  vert(c.x, c.yMax(), u0, v1);
  vert(c.xMax(), c.yMax(), u1, v1);
  vert(c.xMax(), c.y, u1, v0);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  size_t quadIndex = base / 4;
  if (!batches_.empty() && batches_.back().texture == texture)
    ++batches_.back().quadCount;
  else
    batches_.push_back({texture, quadIndex, 1});
}

void Draw2D::flush() {
  lastDrawCalls_ = 0;
  const Shader& shader = FindShader("Quarnel/UI");
  if (vertices_.empty() || !shader.prepare()) {
    begin(width_, height_);
    return;
  }
  if (generation_ != GraphicsDevice::Generation()) {
    generation_ = GraphicsDevice::Generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    vboCapacity_ = iboCapacity_ = 0;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t vbytes = vertices_.size() * sizeof(Vertex), ibytes = indices_.size() * sizeof(uint32_t);
  if (vbytes > vboCapacity_) {
    vboCapacity_ = std::max(vbytes, vboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices_.data());
  if (ibytes > iboCapacity_) {
    iboCapacity_ = std::max(ibytes, iboCapacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices_.data());

  GraphicsDevice::Current().bindBackbuffer();
  glViewport(0, 0, width_, height_);
  glUseProgram(shader.program());
  glUniform2f(shader.builtin("q_Screen"), static_cast<float>(width_), static_cast<float>(height_));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const auto& b : batches_) {
    const Texture* t = b.texture ? b.texture : &Texture2D::White();
    glBindTexture(GL_TEXTURE_2D, t->glId());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(b.firstQuad * 6 * sizeof(uint32_t)));
    ++lastDrawCalls_;
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  begin(width_, height_);
}

}  // namespace quarnel::render
