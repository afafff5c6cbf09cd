/*
 * Gathers screen-space quads on the CPU and draws them in order, merging neighbours that share a
 * texture. Drawing calls cut their shape to the innermost clip, append four vertices per quad and
 * extend the last batch or open a new one; flush then scales glyph coordinates, uploads the
 * vertices and issues one draw call per batch. keep and replay copy stretches of the same lists
 * and rely on vertices coming in fours. Recordings must be taken before flush, which empties the
 * lists.
 */
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Gl.h"
#include "platform/render/GlyphAtlas.h"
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
  // Names from an earlier context generation may belong to other objects by now, so they are left
  // alone.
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
  batches_.clear();
}

void Draw2D::pushClip(const Rect& r) {
  clips_.push_back(Rect::Intersect(clips_.back(), r));
}

void Draw2D::popClip() {
  // The screen rectangle from begin stays at the bottom, so a surplus pop does nothing.
  if (clips_.size() > 1) clips_.pop_back();
}

void Draw2D::rect(const Rect& r, Color color) {
  // With zero uv size all four corners sample the same white point, which leaves just the colour.
  quad(r, {GlyphAtlas::kWhiteX, GlyphAtlas::kWhiteY, 0, 0}, nullptr, color);
}

void Draw2D::image(const Rect& r, const Texture& texture, Color tint, const Rect& uv) {
  quad(r, uv, &texture, tint);
}

void Draw2D::text(TextLabel& label, Vector2 position, Color tint) {
  const float top = position.y + label.size().y;
  for (const GlyphQuad& g : label.glyphs()) {
    const Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
    const auto w = static_cast<float>(g.width), h = static_cast<float>(g.height);
    // Atlas rows count from the top; its coordinates stay in pixels until flush() knows the atlas size.
    quad({position.x + static_cast<float>(g.x), top - static_cast<float>(g.y) - h, w, h},
         {static_cast<float>(g.atlasX), static_cast<float>(g.atlasY) + h, w, -h}, nullptr, c);
  }
}

void Draw2D::quad(Rect r, Rect uv, const Texture* texture, Color color) {
  if (clips_.empty()) begin(width_, height_);
  Rect c = Rect::Intersect(clips_.back(), r);
  if (c.width <= 0 || c.height <= 0 || r.width <= 0 || r.height <= 0) return;
  // Cut the texture coordinates in proportion to the part that survived the clip.
  auto u = [&](float x) { return uv.x + (x - r.x) / r.width * uv.width; };
  auto v = [&](float y) { return uv.y + (y - r.y) / r.height * uv.height; };
  // For r from x 0 to 100 cut at 25, with u running 0 to 1, u0 becomes 0.25, so the picture is
  // cropped and not squeezed.
  float u0 = u(c.x), u1 = u(c.xMax()), v0 = v(c.y), v1 = v(c.yMax());
  auto byte = [](float f) { return static_cast<uint8_t>(math::Clamp01(f) * 255.0f + 0.5f); };
  const uint8_t rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  auto vert = [&](float x, float y, float s, float t) {
    Vertex out{{x, y, 0}, {0, 0, 1}, {s, t}, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    vertices_.push_back(out);
  };
  // Corner order is lower left, upper left, upper right, lower right; the index pattern in
  // PrepareBuffers counts on it going round the quad.
  vert(c.x, c.y, u0, v0);
  vert(c.x, c.yMax(), u0, v1);
  vert(c.xMax(), c.yMax(), u1, v1);
  vert(c.xMax(), c.y, u1, v0);
  AddToBatch(texture);
}

void Draw2D::AddToBatch(const Texture* texture) {
  const size_t quadIndex = vertices_.size() / 4 - 1;
  // Only the last batch may grow: joining an earlier one would change the drawing order.
  if (!batches_.empty() && batches_.back().texture == texture)
    ++batches_.back().quadCount;
  else
    batches_.push_back({texture, quadIndex, 1});
}

void Draw2D::keep(size_t mark, Recording& into) const {
  into.vertices_.assign(vertices_.begin() + static_cast<ptrdiff_t>(mark), vertices_.end());
  into.batches_.clear();
  const size_t firstQuad = mark / 4;
  for (const Batch& b : batches_) {
    // With mark 12 the recording starts at quad 3; a batch of quads 2 to 5 is then kept as first
    // quad 0, count 3.
    if (b.firstQuad + b.quadCount <= firstQuad) continue;
    const size_t from = std::max(b.firstQuad, firstQuad);
    into.batches_.push_back({b.texture, from - firstQuad, b.firstQuad + b.quadCount - from});
  }
}

void Draw2D::replay(const Recording& recording) {
  const size_t firstQuad = vertices_.size() / 4;
  // Recordings are taken before flush scales anything, so their glyph coordinates are still atlas
  // pixels and the next flush scales them by the atlas size of that time.
  vertices_.insert(vertices_.end(), recording.vertices_.begin(), recording.vertices_.end());
  for (const Batch& b : recording.batches_) {
    if (!batches_.empty() && batches_.back().texture == b.texture)
      batches_.back().quadCount += b.quadCount;
    else
      batches_.push_back({b.texture, firstQuad + b.firstQuad, b.quadCount});
  }
}

void Draw2D::image(const std::array<Vector2, 4>& corners, const Texture* texture, Color tint) {
  if (clips_.empty()) begin(width_, height_);
  const Rect clip = clips_.back();
  // Cut the quad to the clip rectangle, one edge of the clip at a time.
  std::vector<Vector2>& polygon = polygon_;
  std::vector<Vector2>& next = cutPolygon_;
  polygon.assign(corners.begin(), corners.end());
  // Walks the outline and keeps the inside corners, adding a crossing point where an edge changes
  // sides. The swap hands each pass's result to the next.
  const auto cut = [&](auto inside, auto cross) {
    next.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      if (inside(a)) next.push_back(a);
      if (inside(a) != inside(b)) next.push_back(cross(a, b));
    }
    polygon.swap(next);
  };
  const auto atX = [](float x) {
    // Called only for edges whose ends lie on different sides, so b.x - a.x is not zero here.
    return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto atY = [](float y) {
    return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  cut([&](Vector2 p) { return p.x >= clip.x; }, atX(clip.x));
  cut([&](Vector2 p) { return p.x <= clip.xMax(); }, atX(clip.xMax()));
  cut([&](Vector2 p) { return p.y >= clip.y; }, atY(clip.y));
  cut([&](Vector2 p) { return p.y <= clip.yMax(); }, atY(clip.yMax()));
  if (polygon.size() < 3) return;
  // Texture coordinates are affine over a parallelogram: u along the bottom edge, v along the left edge.
  const Vector2 origin = corners[0], along = corners[3] - corners[0], up = corners[1] - corners[0];
  // Signed area of the parallelogram. Dividing by it solves d = u * along + v * up, so a flat
  // quad, which has no single solution, is dropped.
  const float det = along.x * up.y - along.y * up.x;
  if (std::fabs(det) < 1e-6f) return;
  auto byte = [](float f) { return static_cast<uint8_t>(math::Clamp01(f) * 255.0f + 0.5f); };
  const uint8_t rgba[4] = {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
  auto vert = [&](Vector2 p) {
    const Vector2 d = p - origin;
    Vector2 uv{GlyphAtlas::kWhiteX, GlyphAtlas::kWhiteY};
    if (texture) uv = {(d.x * up.y - d.y * up.x) / det, (along.x * d.y - along.y * d.x) / det};
    vertices_.push_back({{p.x, p.y, 0}, {0, 0, 1}, {uv.x, uv.y}, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  };
  // A fan of triangles, each sent as a quad whose last corner repeats its third.
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    // A quad with one corner cut off has five corners and gives three such quads; the repeated
    // corner leaves the second triangle of each without area.
    vert(polygon[0]);
    vert(polygon[i]);
    vert(polygon[i + 1]);
    vert(polygon[i + 1]);
    AddToBatch(texture);
  }
}

// The vertex buffer is orphaned and filled in one call, so the driver never waits for last frame's draws to
// finish with it; the indices are the same for every frame's quads and grow only with their count.
void Draw2D::PrepareBuffers() {
  // A new context generation has none of the old objects, so they are made again, and
  // indexedQuads_ returns to 0 to have the fresh index buffer filled.
  if (generation_ != GraphicsDevice::Generation()) {
    generation_ = GraphicsDevice::Generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    indexedQuads_ = 0;
  }
  // The vertex array remembers its index buffer, so binding it also aims the index upload below at
  // ibo_.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  const size_t quads = vertices_.size() / 4;
  if (quads > indexedQuads_) {
    // Grows at least twofold, from a floor of 256: 300 quads on an empty buffer give 300, and 301
    // after that give 600.
    indexedQuads_ = std::max<size_t>({quads, indexedQuads_ * 2, 256});
    indices_.clear();
    for (uint32_t q = 0; q < indexedQuads_; ++q) {
      const uint32_t base = q * 4;
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
  }
}

void Draw2D::flush() {
  lastDrawCalls_ = 0;
  const Shader& shader = FindShader("Quarnel/UI");
  // Without a usable shader the frame's quads are dropped, so they don't pile up into the next
  // one.
  if (vertices_.empty() || !shader.prepare()) {
    begin(width_, height_);
    return;
  }
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  const unsigned glyphs = atlas.upload();
  // Glyph coordinates were given in atlas pixels.
  const float du = 1.0f / static_cast<float>(atlas.width()), dv = 1.0f / static_cast<float>(atlas.height());
  for (const Batch& b : batches_)
    if (!b.texture)
      for (size_t v = b.firstQuad * 4; v < (b.firstQuad + b.quadCount) * 4; ++v) {
        vertices_[v].uv.x *= du;
        vertices_[v].uv.y *= dv;
      }
  PrepareBuffers();

  GraphicsDevice::Current().bindBackbuffer();
  glViewport(0, 0, width_, height_);
  glUseProgram(shader.program());
  glUniform2f(shader.builtin("q_Screen"), static_cast<float>(width_), static_cast<float>(height_));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one: half-transparent over opaque gives 0.5 + 1 * 0.5 = 1,
  // where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const auto& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture->glId() : glyphs);
    // Six indices of four bytes a quad: a batch starting at quad 10 begins 240 bytes in.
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
