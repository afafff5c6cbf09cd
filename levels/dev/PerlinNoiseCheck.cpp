/*
 * Computes seeded gradient noise and animates a slice of it as a grey texture. GradientNoise
 * shuffles a permutation table once; At blends the gradients of the eight lattice corners around a
 * point, and Mixed sums four octaves of At. PerlinNoiseCheck creates the texture and pixel buffer
 * in Start, then in Update moves z on, samples Mixed for each pixel and uploads the buffer.
 */
#include "levels/dev/PerlinNoiseCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "levels/dev/DevCells.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture.h"

namespace quarnel::levels {

namespace {
float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// The dot of one of twelve cube-edge directions, picked by the hash, with the offset.
float Grad(int hash, float x, float y, float z) {
  const int h = hash % 12;
  const float u = h < 8 ? x : y;
  const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}
}  // namespace

GradientNoise::GradientNoise(std::uint32_t seed) {
  std::array<std::uint8_t, 256> p{};
  std::iota(p.begin(), p.end(), std::uint8_t{0});
  std::shuffle(p.begin(), p.end(), std::mt19937(seed));
  // The table is stored twice so that sums need no wrapping: the largest index At forms is 255 +
  // 255 + 1 = 511.
  for (std::size_t i = 0; i < _perm.size(); ++i) _perm[i] = p[i & 255];
}

float GradientNoise::At(float x, float y, float z) const {
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  // The field repeats every 256 units, and the mask also handles negative cells: -1 becomes 255.
  const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
  x -= fx;
  y -= fy;
  z -= fz;
  const float u = Fade(x), v = Fade(y), w = Fade(z);
  const auto P = [this](int i) { return static_cast<int>(_perm[static_cast<std::size_t>(i)]); };
  // Hashes the corners step by step, x then y then z; the + 1 variants belong to the far side of
  // the cell.
  const int A = P(X) + Y, AA = P(A) + Z, AB = P(A + 1) + Z, B = P(X + 1) + Y, BA = P(B) + Z,
            BB = P(B + 1) + Z;
  return Lerp(Lerp(Lerp(Grad(P(AA), x, y, z), Grad(P(BA), x - 1, y, z), u),
                   Lerp(Grad(P(AB), x, y - 1, z), Grad(P(BB), x - 1, y - 1, z), u), v),
              Lerp(Lerp(Grad(P(AA + 1), x, y, z - 1), Grad(P(BA + 1), x - 1, y, z - 1), u),
                   Lerp(Grad(P(AB + 1), x, y - 1, z - 1), Grad(P(BB + 1), x - 1, y - 1, z - 1), u), v),
              w);
}

float GradientNoise::Mixed(float x, float y, float z) const {
  float sum = 0, weight = 0.5f, frequency = 1;
  for (int octave = 0; octave < 4; ++octave) {
    sum += weight * At(x * frequency, y * frequency, z * frequency);
    weight *= 0.5f;
    frequency *= 2;
  }
  // The weights add up to 0.9375, so the shifted sum can leave 0..1; the clamp also keeps the
  // later conversion to a byte in range.
  return std::clamp(0.5f + sum, 0.0f, 1.0f);
}

void PerlinNoiseCheck::Start() {
  if (!DeveloperSceneAllowed("PerlinNoiseCheck") || !target) {
    SetEnabled(false);
    return;
  }
  _texture = std::make_shared<render::Texture2D>(kTextureSize, kTextureSize, render::TextureFormat::RGBA8);
  // Filled with 255 because Update writes just the three colour bytes; alpha stays opaque from
  // here on.
  _pixels.assign(static_cast<std::size_t>(kTextureSize) * kTextureSize * 4, 255);
  target->material()->SetTexture("_MainTex", _texture);
}

void PerlinNoiseCheck::Update() {
  z += speed * Time::deltaTime();
  constexpr float kCells = 6;  // noise cells across the texture
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) {
      // 128 pixels span 6 noise cells, so pixel 64 samples coordinate 3.
      const float n = _noise.Mixed(x * kCells / kTextureSize, y * kCells / kTextureSize, z);
      const auto value = static_cast<std::uint8_t>(n * 255);
      std::uint8_t* p = &_pixels[4 * (static_cast<std::size_t>(y) * kTextureSize + x)];
      p[0] = p[1] = p[2] = value;
    }
  _texture->setPixels(_pixels.data());
}

}  // namespace quarnel::levels
