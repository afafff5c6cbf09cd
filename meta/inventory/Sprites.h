#pragma once

#include <string_view>

namespace quarnel {
class Engine;
namespace render {
class Texture2D;
}
}  // namespace quarnel

// The texture at a content path of the engine (a component passes its own object's), for an image; null for
// an empty path or a missing file (the image then shows its plain colour).
const quarnel::render::Texture2D* LoadSprite(quarnel::Engine& engine, std::string_view path);
