#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/VertexLayout.h"

namespace quarnel::render {

class Texture;
class TextLabel;

// Pixels, origin at the bottom left of the screen, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Empty (zero size) when they do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b);
};

// Screen-space drawing for the interface: coloured and textured quads and text labels, drawn
// in the order they were given, cut to the current clip rectangle. Fill it between begin() and
// flush(); the frame's render calls flush() after the cameras.
class Draw2D {
 public:
  Draw2D();
  ~Draw2D();
  Draw2D(const Draw2D&) = delete;
  Draw2D& operator=(const Draw2D&) = delete;

  void begin(int screenWidth, int screenHeight);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Clips are nested: each one is intersected with the one around it.
  void pushClip(const Rect& r);
  void popClip();

  void rect(const Rect& r, Color color);
  // uv: the part of the texture shown, in 0..1 with v up.
  void image(const Rect& r, const Texture& texture, Color tint = Color::white(),
             const Rect& uv = {0, 0, 1, 1});
  // A quad through four screen corners (lower-left, upper-left, upper-right, lower-right of the picture;
  // any parallelogram, so turned elements draw turned), textured when `texture` is given; cut to the clip.
  void image(const std::array<Vector2, 4>& corners, const Texture* texture, Color tint = Color::white());
  // The label's texture at its own pixel size with its lower-left corner at position.
  void text(TextLabel& label, Vector2 position, Color tint = Color::white());

  // Draws everything given since begin() onto the screen and empties the list.
  void flush();
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  struct Batch {
    const Texture* texture;
    size_t firstQuad, quadCount;
  };
  void quad(Rect r, Rect uv, const Texture* texture, Color color);
  void AddToBatch(const Texture* texture);

  int width_ = 0, height_ = 0;
  std::vector<Rect> clips_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  std::vector<Vector2> polygon_, cutPolygon_;  // reused while a turned quad is cut to the clip
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, generation_ = 0;
  size_t vboCapacity_ = 0, iboCapacity_ = 0;
  int lastDrawCalls_ = 0;
};

}  // namespace quarnel::render
