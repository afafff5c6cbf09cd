#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace quarnel::render {

class CubemapTexture;

// Renders the six 90-degree faces seen from position into the cube texture, each texel holding the
// distance to the nearest surface over farClip (1 where nothing is within reach). Cheap by design:
// the texture may be small, and only the items on layers in cullingMask are drawn.
void CaptureCubemap(Renderer& renderer, CubemapTexture& target, Vector3 position, float farClip,
                    uint32_t cullingMask, std::span<const DrawItem> items);

}  // namespace quarnel::render
