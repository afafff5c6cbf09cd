#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Screenshot.h"

// The cover of the saved game: the whole frame scaled to 1024 x 700 (the capture region never leaves the
// screen), as PNG. Without a picture of the screen (headless) a plain image of that size.
constexpr int kCoverWidth = 1024;
constexpr int kCoverHeight = 700;

// Nearest-pixel scaling to the cover size, opaque; an empty or short image gives a plain dark cover.
quarnel::render::Image ScaleToCover(const quarnel::render::Image& screen);
// RGBA pixels as PNG bytes; empty (and a warning) when encoding fails.
std::vector<std::uint8_t> EncodePng(const quarnel::render::Image& image);
// The cover of what was last drawn to the screen.
std::vector<std::uint8_t> ScreenCoverPng();
