/*
 * Produces the picture stored with a saved game: capture the screen, scale it to a fixed size,
 * encode it as PNG. Each step hands a complete image or byte list to the next.
 */
#include "services/ScreenCover.h"

#include <stb/stb_image_write.h>

#include "platform/core/Log.h"

quarnel::render::Image ScaleToCover(const quarnel::render::Image& screen) {
  quarnel::render::Image cover;
  cover.width = kCoverWidth;
  cover.height = kCoverHeight;
  cover.pixels.assign(static_cast<std::size_t>(kCoverWidth) * kCoverHeight * 4, 0);
  // Guards the reads below: a 1920 x 1080 frame must bring at least 8,294,400 bytes, four per
  // pixel.
  const bool usable = screen.width > 0 && screen.height > 0 &&
                      screen.pixels.size() >= static_cast<std::size_t>(screen.width) * screen.height * 4;
  for (int y = 0; y < kCoverHeight; ++y) {
    for (int x = 0; x < kCoverWidth; ++x) {
      std::uint8_t* out = &cover.pixels[(static_cast<std::size_t>(y) * kCoverWidth + x) * 4];
      if (!usable) {
        out[0] = 24, out[1] = 28, out[2] = 36, out[3] = 255;
        continue;
      }
      // Rounding down keeps the source inside the frame: for width 1920 the last column, 1023,
      // reads 1918. The product is formed in 64 bits so that it cannot overflow an int.
      const int sx = static_cast<int>(static_cast<long long>(x) * screen.width / kCoverWidth);
      const int sy = static_cast<int>(static_cast<long long>(y) * screen.height / kCoverHeight);
      const std::uint8_t* in = screen.at(sx, sy);
      out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
    }
  }
  return cover;
}

std::vector<std::uint8_t> EncodePng(const quarnel::render::Image& image) {
  std::vector<std::uint8_t> png;
  // stb hands over encoded bytes through this callback; adding at the end keeps them in order even
  // if they come in pieces.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                              image.width * 4)) {
    quarnel::Log::Warning("the saved game's cover could not be encoded; committed without one");
    // Drops a partly written picture, so callers see either a whole PNG or nothing.
    png.clear();
  }
  return png;
}

std::vector<std::uint8_t> ScreenCoverPng() {
  return EncodePng(ScaleToCover(quarnel::render::CaptureScreen()));
}
