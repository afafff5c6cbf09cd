#pragma once

#include <cstdint>
#include <memory>

namespace quarnel::render {

enum class TextureFormat { RGBA8, R8 };

// A GL texture; without a GL context (draw-nothing mode) it only keeps its size.
class Texture {
 public:
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  unsigned glId() const { return id_; }
  unsigned glTarget() const { return target_; }

 protected:
  Texture(int width, int height, unsigned target);
  // Whether the GL names were made under the device current now: a texture that outlives its device must
  // not delete names the next device has handed to someone else.
  bool ownsGlNames() const;
  int width_, height_;
  unsigned target_;
  unsigned id_ = 0;
  unsigned generation_ = 0;
};

// A plain 2D texture, RGBA8 or one-channel R8, filtered linearly when smooth, else nearest.
class Texture2D : public Texture {
 public:
  // pixels: tightly packed rows, bottom row first; may be null.
  Texture2D(int width, int height, TextureFormat format, const void* pixels = nullptr, bool smooth = true);
  // Replaces every pixel; rowLength: pixels a source row spans, 0 for width. Does nothing without GL.
  void setPixels(const void* pixels, int rowLength = 0);

  // 1x1 white, bound wherever a shader samples a texture nobody set.
  static const Texture2D& White();

 private:
  TextureFormat format_;
};

// A colour texture with a depth buffer, drawn into by a camera and then sampled like any texture. The
// framebuffer draws into a texture of its own, copied into the sampled one by resolve(): sampling a texture
// that is still attached to a framebuffer makes a software GL wait for everything queued before it, while
// the copy waits only for the drawing into this target.
class RenderTexture : public Texture, public std::enable_shared_from_this<RenderTexture> {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  unsigned framebuffer() const { return fbo_; }
  // Makes what was drawn through framebuffer() the texture's sampled pixels; leaves framebuffer() bound
  // for reading.
  void resolve() const;

 private:
  unsigned fbo_ = 0, depth_ = 0, drawn_ = 0;
};

// Six square one-channel faces, no mips, trilinear filtering; faces are drawn through framebuffer(face).
class CubemapTexture : public Texture {
 public:
  explicit CubemapTexture(int size);
  ~CubemapTexture() override;
  unsigned framebuffer(int face) const { return fbo_[face]; }

 private:
  unsigned fbo_[6] = {};
  unsigned depth_ = 0;
};

}  // namespace quarnel::render
