/*
 * Decides whether a rendered image matches a stored PNG, by an image-wide count of differing
 * pixels and by probes that hold single boxes to a stricter rule. MatchesGolden checks the probes
 * against the new image first, then either stores that image or loads the stored one and compares
 * the two pixel by pixel. Probe failures and the pixel count go into one list of faults, so one
 * run reports them together. Boxes count from the top left; ScreenBox and AroundPoint convert from
 * screen points, which count from the bottom.
 */
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include "platform/core/Error.h"

namespace quarnel::testing {
namespace {

// Measured over every golden, each test in its own process, idle and under load: apart from the
// pixels below, two takes are equal to the level; goldens taken with other tests before them in one
// process differ by one level.
constexpr int kChannelTolerance = 2;
// A take moves at most four pixels on the edges of the stage's walls (the in-run HUD shots); a changed
// digit moves tens, a missing label hundreds.
constexpr std::size_t kStrayPixels = 12;
// A pixel stands out from a background by more than this in some channel.
constexpr int kStandsOut = 40;

using Rgb = std::array<int, 3>;

// Leaves out the fourth byte, so images that differ only in alpha count as equal.
Rgb RgbAt(const render::Image& image, int x, int y) {
  const std::uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2]};
}
// The largest difference in one channel, not the sum: (10, 10, 10) against (12, 8, 10) gives 2,
// which is still within kChannelTolerance.
int Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}
// The right and bottom edges are outside: x 4 and width 3 cover columns 4, 5 and 6.
bool Inside(const PixelBox& box, int x, int y) {
  return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}
// Clamps both edges rather than the size, so the part off the image is cut away: x -5 and width 20
// become x 0 and width 15. A box wholly outside ends with no width or height, which callers must
// test before reading pixels.
PixelBox Clipped(const PixelBox& box, const render::Image& image) {
  const int x0 = std::clamp(box.x, 0, image.width), y0 = std::clamp(box.y, 0, image.height);
  const int x1 = std::clamp(box.x + box.width, 0, image.width);
  const int y1 = std::clamp(box.y + box.height, 0, image.height);
  return {x0, y0, x1 - x0, y1 - y0};
}
std::string Describe(const PixelBox& box) {
  std::ostringstream text;
  text << "(" << box.x << ", " << box.y << ") " << box.width << "x" << box.height;
  return text.str();
}

// The box must be clipped and not empty: with no pixel counted, max_element would return end(),
// which can't be dereferenced. Colours are packed as 0xRRGGBB keys; on a tie the map's unspecified
// order decides.
Rgb CommonestColour(const render::Image& image, const PixelBox& box) {
  std::unordered_map<std::uint32_t, int> counts;
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      ++counts[std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]];
    }
  const std::uint32_t rgb = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                            })->first;
  return {static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xff), static_cast<int>(rgb & 0xff)};
}

// Empty when the probe's feature is drawn in the image; else why not.
std::string ShowsFailure(const render::Image& image, const ImageProbe& probe) {
  const PixelBox box = Clipped(probe.box, image);
  if (box.width <= 0 || box.height <= 0)
    return probe.what + ": its box " + Describe(probe.box) + " is off the image";
  // Colour channels run from 0 to 1 here; adding a half rounds to the nearest level, so 0.5
  // becomes 128.
  const Rgb background = probe.background ? Rgb{static_cast<int>(probe.background->r * 255 + 0.5f),
                                                static_cast<int>(probe.background->g * 255 + 0.5f),
                                                static_cast<int>(probe.background->b * 255 + 0.5f)}
                                          : CommonestColour(image, box);
  // Each comparison adds 0 or 1. Only the clipped box is counted, so a part off the image neither
  // helps nor harms the share.
  std::size_t out = 0;
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x)
      out += Distance(RgbAt(image, x, y), background) > kStandsOut;
  const std::size_t all = static_cast<std::size_t>(box.width) * box.height;
  // A 20x10 box with a share of 0.03 needs 6 of its 200 pixels to stand out.
  if (static_cast<float>(out) >= probe.share * static_cast<float>(all)) return {};
  std::ostringstream text;
  text << probe.what << " does not show: " << out << " of " << all << " pixels of " << Describe(box)
       << " stand out, " << probe.share * 100 << "% wanted";
  return text.str();
}

bool UpdateRequested() {
  const char* update = std::getenv("QUARNEL_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// The stored image at a quarter of its brightness, grey, with the differing pixels red.
render::Image DiffImage(const render::Image& stored, const std::vector<bool>& differs) {
  render::Image diff = stored;
  for (std::size_t i = 0; i < differs.size(); ++i) {
    // Four bytes a pixel, and differs runs row by row, so entry i belongs to the bytes from i * 4.
    std::uint8_t* p = &diff.pixels[i * 4];
    // Dividing the sum by 12 is the mean over 4: white gives 765 / 12 = 63. It must be taken
    // before p[0] is overwritten.
    const auto grey = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 12);
    p[0] = differs[i] ? 255 : grey;
    p[1] = p[2] = differs[i] ? 0 : grey;
    p[3] = 255;
  }
  return diff;
}

}  // namespace

// The box's top edge is y + height above the bottom: on a screen 100 high, y 10 and height 20 give
// a top of 70.
PixelBox ScreenBox(int screenHeight, int x, int y, int width, int height) {
  return {x, screenHeight - y - height, width, height};
}

// The odd side of 2 * half + 1 keeps the point's own pixel in the middle, also after the vertical
// flip: half 3 gives a 7x7 box.
PixelBox AroundPoint(const render::Camera& camera, Vector3 world, int half) {
  const Vector3 s = camera.WorldToScreenPoint(world);
  return ScreenBox(camera.pixelHeight(), static_cast<int>(s.x) - half, static_cast<int>(s.y) - half,
                   2 * half + 1, 2 * half + 1);
}

ImageProbe ImageProbe::Exact(std::string what, PixelBox box) {
  return {Kind::Exact, std::move(what), box, 0, std::nullopt};
}
ImageProbe ImageProbe::Shows(std::string what, PixelBox box, float share, std::optional<Color> background) {
  return {Kind::Shows, std::move(what), box, share, background};
}

::testing::AssertionResult MatchesGolden(const render::Image& image, const std::filesystem::path& golden,
                                         const std::vector<ImageProbe>& probes) {
  if (image.width <= 0 || image.height <= 0) return ::testing::AssertionFailure() << "nothing was captured";
  std::vector<std::string> faults;
  for (const ImageProbe& probe : probes) {
    if (probe.kind == ImageProbe::Kind::Shows) {
      // An Exact probe can only be judged against the stored image, so at this stage it just needs
      // some of its box on the image.
      if (std::string fault = ShowsFailure(image, probe); !fault.empty()) faults.push_back(fault);
    } else if (const PixelBox box = Clipped(probe.box, image); box.width <= 0 || box.height <= 0) {
      faults.push_back(probe.what + ": its box " + Describe(probe.box) + " is off the image");
    }
  }

  if (UpdateRequested()) {
    // A failed probe leaves the existing golden untouched.
    if (!faults.empty())
      return ::testing::AssertionFailure() << "not stored, " << faults.front() << " in the new image";
    render::SavePng(image, golden.string());
    return ::testing::AssertionSuccess() << "stored " << golden.string();
  }
  if (!std::filesystem::exists(golden))
    return ::testing::AssertionFailure()
           << "no golden image " << golden.string() << " (run with QUARNEL_UPDATE_GOLDEN=1, then look at it)";
  const render::Image stored = render::LoadPng(golden.string());
  // The loop below reads both images at the same coordinates, so unequal sizes must return here.
  if (stored.width != image.width || stored.height != image.height)
    return ::testing::AssertionFailure()
           << golden.filename().string() << ": " << image.width << "x" << image.height << " against a stored "
           << stored.width << "x" << stored.height;
  // Without this, a feature missing from both images would pass, since the two would agree.
  for (const ImageProbe& probe : probes)
    if (probe.kind == ImageProbe::Kind::Shows)
      if (std::string fault = ShowsFailure(stored, probe); !fault.empty())
        faults.push_back("in the stored image, " + fault);

  std::vector<bool> differs(static_cast<std::size_t>(image.width) * image.height);
  std::size_t count = 0;
  int worst = 0;
  std::vector<std::size_t> inProbe(probes.size());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int d = Distance(RgbAt(image, x, y), RgbAt(stored, x, y));
      if (d <= kChannelTolerance) continue;
      differs[static_cast<std::size_t>(y) * image.width + x] = true;
      ++count;
      worst = std::max(worst, d);
      // Counted apart from the stray allowance: one differing pixel in an Exact box is a fault,
      // and a pixel in two such boxes counts for both.
      for (std::size_t p = 0; p < probes.size(); ++p)
        if (probes[p].kind == ImageProbe::Kind::Exact && Inside(probes[p].box, x, y)) ++inProbe[p];
    }
  for (std::size_t p = 0; p < probes.size(); ++p)
    if (inProbe[p] > 0)
      faults.push_back(probes[p].what + ": " + std::to_string(inProbe[p]) + " pixels of " +
                       Describe(probes[p].box) + " differ");
  // Twelve differing pixels pass and thirteen fail.
  if (count > kStrayPixels)
    faults.push_back(std::to_string(count) + " pixels differ (at most " + std::to_string(kStrayPixels) +
                     " may), by up to " + std::to_string(worst) + " levels");
  if (faults.empty()) return ::testing::AssertionSuccess();

  const std::filesystem::path folder = std::filesystem::current_path() / "golden-failures";
  std::filesystem::create_directories(folder);
  // The golden's name without its extension: hud.png leads to hud-actual.png and hud-diff.png.
  const std::string stem = golden.stem().string();
  render::SavePng(image, (folder / (stem + "-actual.png")).string());
  render::SavePng(DiffImage(stored, differs), (folder / (stem + "-diff.png")).string());
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  result << golden.filename().string() << " does not match:";
  for (const std::string& fault : faults) result << "\n  " << fault;
  return result << "\n  new image and diff in " << folder.string();
}

}  // namespace quarnel::testing
