/*
 * Reads pixels back from a GL framebuffer into RGBA8 images and moves such images to and from PNG
 * files through stb. Both captures bind the framebuffer they want and then share one reader, which
 * turns the rows the right way up. Without a GL context a capture returns an empty image, which
 * SavePng() refuses with an Error.
 */
#include "platform/render/Screenshot.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/core/Error.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

Image readBound(int width, int height) {
  Image img{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // The buffer has no padding between rows, so GL must not add any.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  // GL rows start at the bottom.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends inward: with height 5, rows 0 and 4, then 1 and 3, while the middle
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &img.pixels[static_cast<size_t>(y) * row];
    uint8_t* b = &img.pixels[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return img;
}

}  // namespace

Image CaptureScreen() {
  if (!GraphicsDevice::HasContext()) return {};
  auto& d = GraphicsDevice::Current();
  d.bindBackbuffer();
  return readBound(d.width(), d.height());
}

Image CaptureTexture(const RenderTexture& texture) {
  if (!GraphicsDevice::HasContext()) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer());
  Image img = readBound(texture.width(), texture.height());
  // Later drawing would otherwise still go into the texture.
  GraphicsDevice::Current().bindBackbuffer();
  return img;
}

void SavePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0)
    throw Error("Nothing to save to " + path, "there was no image (no GL context?)");
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
    throw Error("Could not write the image " + path, "check that the folder exists and is writable");
}

Image LoadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The 4 makes stb expand to RGBA whatever the file holds, so the size below does not depend on
  // n.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data)
    throw Error("Could not read the image " + path, stbi_failure_reason() ? stbi_failure_reason() : "");
  Image img{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  return img;
}

}  // namespace quarnel::render
