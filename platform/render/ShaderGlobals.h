#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/ShaderProperty.h"
#include "platform/render/Vector4.h"

namespace quarnel::render {

class Texture;

// Values every shader sees unless its material sets the same property, and global keywords.
namespace ShaderGlobals {

void SetColor(PropertyId id, Color c);
void SetFloat(PropertyId id, float v);
void SetVector(PropertyId id, Vector4 v);
void SetTexture(PropertyId id, std::shared_ptr<const Texture> texture);
inline void SetColor(std::string_view name, Color c) {
  SetColor(PropertyToID(name), c);
}
inline void SetFloat(std::string_view name, float v) {
  SetFloat(PropertyToID(name), v);
}
inline void SetVector(std::string_view name, Vector4 v) {
  SetVector(PropertyToID(name), v);
}
inline void SetTexture(std::string_view name, std::shared_ptr<const Texture> t) {
  SetTexture(PropertyToID(name), std::move(t));
}

// Null when never set; valid only until the next global is set (any one) or Reset.
const Vector4* GetVector(PropertyId id);
// Unset: clear (0, 0, 0, 0), 0 and null. A texture stays alive while it is set.
Color GetColor(PropertyId id);
float GetFloat(PropertyId id);
const Texture* GetTexture(PropertyId id);

void EnableKeyword(std::string_view keyword);
void DisableKeyword(std::string_view keyword);
bool IsKeywordEnabled(std::string_view keyword);
bool IsKeywordEnabled(PropertyId keyword);

// Forgets every global value and keyword (tests, scene resets).
void Reset();

}  // namespace ShaderGlobals
}  // namespace quarnel::render
