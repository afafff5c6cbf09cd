#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Screenshot.h"

// The cover of the saved game: the whole frame scaled to 1024 x 700 (the capture region never leaves the
// screen), as PNG. Without a picture of the screen (headless) a plain image of that size.
constexpr int kCoverWidth = 1024;
constexpr int kCoverHeight = 700;

quarnel::render::Image ScaleToCover(const quarnel::render::Image& screen);
std::vector<std::uint8_t> EncodePng(const quarnel::render::Image& image);
std::vector<std::uint8_t> ScreenCoverPng();
