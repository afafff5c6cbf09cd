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
// flush(); the frame's render calls flush() after the cameras. Filling touches no GL: flush() first sends
// the glyphs new to the atlas, then the frame's vertices in one upload into a streamed buffer, then draws.
// Plain quads sample the atlas's white block, so that they and the text among them draw as one batch.
class Draw2D {
  struct Batch;

 public:
  // A stretch of the lists kept to be given again, exactly as drawn, in a later frame.
  class Recording {
   public:
    bool empty() const { return vertices_.empty(); }

   private:
    friend class Draw2D;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;  // their first quads counted from the recording's start
  };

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
  // The label's glyphs at their own pixel size with the text's lower-left corner at position.
  void text(TextLabel& label, Vector2 position, Color tint = Color::white());

  // Where the lists end now, for keep().
  size_t mark() const { return vertices_.size(); }
  // Copies what was given since the mark into the recording.
  void keep(size_t mark, Recording& into) const;
  // Gives again what the recording holds (already cut to the clip it was drawn under).
  void replay(const Recording& recording);

  // Draws everything given since begin() onto the screen and empties the list.
  void flush();
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
  // The corners of the quads given since begin(), four a quad.
  const std::vector<Vertex>& vertices() const { return vertices_; }
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  struct Batch {
    const Texture* texture;  // null: the glyph atlas, which holds the white of plain quads too
    size_t firstQuad, quadCount;
  };
  // A null texture: uv in atlas pixels.
  void quad(Rect r, Rect uv, const Texture* texture, Color color);
  void AddToBatch(const Texture* texture);
  void PrepareBuffers();

  int width_ = 0, height_ = 0;
  std::vector<Rect> clips_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Vector2> polygon_, cutPolygon_;  // reused while a turned quad is cut to the clip
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, generation_ = 0;
  size_t indexedQuads_ = 0;        // the index buffer holds the two triangles of this many quads
  std::vector<uint32_t> indices_;  // where the index buffer is built when it grows
  int lastDrawCalls_ = 0;
};

}  // namespace quarnel::render
