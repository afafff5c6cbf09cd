#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"

namespace quarnel::testing {

// A rectangle of an image in pixels, counted from the top left as the image's rows are.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// A rectangle of a screen `screenHeight` pixels high, given counted from the bottom left as screen points
// are, as a box counted from the top.
PixelBox ScreenBox(int screenHeight, int x, int y, int width, int height);
// The square of pixels `half` either side of where a world point lands on the camera's screen.
PixelBox AroundPoint(const render::Camera& camera, Vector3 world, int half);

// A feature a golden test names so that it is checked strictly, whatever the image-wide allowance.
struct ImageProbe {
  enum class Kind { Exact, Shows };
  Kind kind = Kind::Exact;
  std::string what;
  PixelBox box;
  float share = 0;                  // Shows: the least share of the box that stands out
  std::optional<Color> background;  // Shows: what it stands out from; else the box's commonest colour

  // Every pixel of the box within the noise of the stored image's: a label's text, a bar's fill end.
  static ImageProbe Exact(std::string what, PixelBox box);
  // Something is drawn there, in the stored image and the new one alike: at least `share` of the box
  // differs clearly from `background` (a room's floor against the clear colour), or, without one, from
  // the box's own commonest colour (a label's glyphs against its panel).
  static ImageProbe Shows(std::string what, PixelBox box, float share = 0.03f,
                          std::optional<Color> background = std::nullopt);
};

// Compares with the stored PNG: every pixel within a few levels per channel of the stored one (software
// GL repeats itself exactly but for a few pixels on moving edges, which a small count absorbs), and every
// probe holding. On failure the new image and a diff image (the stored one dimmed, differing pixels red)
// are written to golden-failures/ in the working folder. QUARNEL_UPDATE_GOLDEN=1 stores the image instead,
// once its Shows probes hold.
::testing::AssertionResult MatchesGolden(const render::Image& image, const std::filesystem::path& golden,
                                         const std::vector<ImageProbe>& probes = {});

}  // namespace quarnel::testing
