/*
 * Creates, fills and frees the GL objects behind textures and render targets. The base class makes
 * the texture name and notes the device generation; each subclass then adds storage, filters and
 * framebuffers, or stops at once if id_ is 0 because there was no context. Destruction runs from
 * subclass to base, each freeing its own names if the generation still matches. Creating and
 * updating textures changes the current GL bindings.
 */
#include "platform/render/Texture.h"

#include "platform/core/Error.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"

namespace quarnel::render {

Texture::Texture(int width, int height, unsigned target) : width_(width), height_(height), target_(target) {
  // Checked ahead of the context, so a bad size throws in draw-nothing mode too.
  if (width <= 0 || height <= 0)
    throw Error("Texture size must be positive",
                "got " + std::to_string(width) + "x" + std::to_string(height));
  if (!GraphicsDevice::HasContext()) return;
  glGenTextures(1, &id_);
  generation_ = GraphicsDevice::Generation();
}

Texture::~Texture() {
  if (id_ && ownsGlNames()) glDeleteTextures(1, &id_);
}

bool Texture::ownsGlNames() const {
  return GraphicsDevice::HasContext() && generation_ == GraphicsDevice::Generation();
}

Texture2D::Texture2D(int width, int height, TextureFormat format, const void* pixels, bool smooth)
    : Texture(width, height, GL_TEXTURE_2D), format_(format) {
  if (!id_) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // The GL's default alignment of 4 expects padded rows: an R8 row 5 pixels wide would be read as
  // 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (format == TextureFormat::RGBA8)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
}

void Texture2D::setPixels(const void* pixels, int rowLength) {
  if (!id_) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Lets the source be part of a wider image: with width 100 and rowLength 512, each row takes 100
  // pixels and skips 412.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, format_ == TextureFormat::RGBA8 ? GL_RGBA : GL_RED,
                  GL_UNSIGNED_BYTE, pixels);
  // This setting belongs to the context, not the texture; left in place it would skew later
  // uploads that don't set it.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

const Texture2D& Texture2D::White() {
  return GraphicsDevice::Current().whiteTexture();
}

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, GL_TEXTURE_2D) {
  if (!id_) return;
  glGenTextures(1, &drawn_);
  // Both textures get the same size and format, so resolve() can copy pixel for pixel.
  for (unsigned texture : {id_, drawn_}) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The GL's default minifying filter expects mipmaps, and with level 0 alone the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawn_, 0);
  // One packed renderbuffer serves as both depth and stencil.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw Error("Render texture framebuffer is incomplete");
  // The new framebuffer is still bound here, so the device rebinds its own before anyone else
  // draws.
  GraphicsDevice::Current().bindBackbuffer();
}

RenderTexture::~RenderTexture() {
  // The sampled texture id_ is left to the base destructor, which runs after this one.
  if (!ownsGlNames()) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (drawn_) glDeleteTextures(1, &drawn_);
}

void RenderTexture::resolve() const {
  if (!id_) return;
  // Binds for reading alone, so the framebuffer being drawn into stays as it was.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Copies from the read framebuffer's colour attachment, drawn_, into the texture bound just
  // above, id_.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
}

CubemapTexture::CubemapTexture(int size) : Texture(size, size, GL_TEXTURE_CUBE_MAP) {
  if (!id_) return;
  glBindTexture(GL_TEXTURE_CUBE_MAP, id_);
  // The six face targets are consecutive values, so adding f walks through +X, -X, +Y, -Y, +Z, -Z.
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameterf(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_LOD_BIAS, 0.0f);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
  // All six faces share this depth buffer, so depth left by one face is still there when the next
  // is drawn.
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
  glGenFramebuffers(6, fbo_);
  for (int f = 0; f < 6; ++f) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[f]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, id_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  GraphicsDevice::Current().bindBackbuffer();
}

CubemapTexture::~CubemapTexture() {
  if (!ownsGlNames()) return;
  // The six names come from one call, so the first stands for all.
  if (fbo_[0]) glDeleteFramebuffers(6, fbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

}  // namespace quarnel::render
