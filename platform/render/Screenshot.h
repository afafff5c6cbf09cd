#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel::render {

class RenderTexture;

// RGBA8 pixels, top row first.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// What was last drawn to the screen (the window or the headless surface). Empty without GL.
Image CaptureScreen();
Image CaptureTexture(const RenderTexture& texture);
// Throws Error when the file cannot be written.
void SavePng(const Image& image, const std::string& path);
// Throws Error when the file is missing or not an image.
Image LoadPng(const std::string& path);

}  // namespace quarnel::render
