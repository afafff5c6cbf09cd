#pragma once

#include <string_view>

namespace quarnel::render {
class Texture2D;
}

// The texture at a content path, for an image; null for an empty path or a missing file (the image then
// shows its plain colour).
const quarnel::render::Texture2D* LoadSprite(std::string_view path);
