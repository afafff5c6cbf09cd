#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel::render {
class MeshRenderer;
class Texture2D;
}  // namespace quarnel::render

namespace quarnel::levels {

// Gradient noise in three dimensions, about -1..1, 0 at whole coordinates; the same seed gives the same
// field.
class GradientNoise {
 public:
  explicit GradientNoise(std::uint32_t seed);
  float At(float x, float y, float z) const;
  // Four octaves, each of double frequency and half the weight, mapped to 0..1.
  float Mixed(float x, float y, float z) const;

 private:
  std::array<std::uint8_t, 512> _perm{};
};

// The noise slice viewer: every frame the slice at depth z of the mixed noise is drawn into a texture
// shown on the renderer; z moves on with time.
class PerlinNoiseCheck final : public Behaviour {
 public:
  static constexpr int kTextureSize = 128;
  render::MeshRenderer* target = nullptr;
  float z = 0;
  float speed = 0.3f;  // slice depth per second

 protected:
  void Start() override;
  void Update() override;

 private:
  GradientNoise _noise{7};
  std::shared_ptr<render::Texture2D> _texture;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace quarnel::levels
