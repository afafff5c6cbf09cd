#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ShaderProperty.h"
#include "platform/render/Vector4.h"

namespace quarnel::render {

class Shader;
class Texture;

// A shader with property values and keywords. Copying a material gives an independent copy
// (a renderer's own material); sharing one pointer shares its values.
class Material {
 public:
  explicit Material(const Shader& shader);

  const Shader& shader() const { return *shader_; }
  std::string name;
  // -1: the shader's queue.
  int renderQueue = -1;
  int queue() const;

  void SetColor(PropertyId id, Color c);
  void SetFloat(PropertyId id, float v);
  void SetVector(PropertyId id, Vector4 v);
  void SetTexture(PropertyId id, std::shared_ptr<const Texture> texture);
  Color GetColor(PropertyId id) const;
  float GetFloat(PropertyId id) const;
  Vector4 GetVector(PropertyId id) const;
  const Texture* GetTexture(PropertyId id) const;
  bool HasProperty(PropertyId id) const;

  void SetColor(std::string_view n, Color c) { SetColor(PropertyToID(n), c); }
  void SetFloat(std::string_view n, float v) { SetFloat(PropertyToID(n), v); }
  void SetVector(std::string_view n, Vector4 v) { SetVector(PropertyToID(n), v); }
  void SetTexture(std::string_view n, std::shared_ptr<const Texture> t) {
    SetTexture(PropertyToID(n), std::move(t));
  }
  Color GetColor(std::string_view n) const { return GetColor(PropertyToID(n)); }
  float GetFloat(std::string_view n) const { return GetFloat(PropertyToID(n)); }
  Vector4 GetVector(std::string_view n) const { return GetVector(PropertyToID(n)); }
  const Texture* GetTexture(std::string_view n) const { return GetTexture(PropertyToID(n)); }
  bool HasProperty(std::string_view n) const { return HasProperty(PropertyToID(n)); }

  // Scale and offset of a texture property live in its "<name>_ST" vector (scale xy, offset zw).
  void SetTextureScale(std::string_view texture, Vector2 scale);
  void SetTextureOffset(std::string_view texture, Vector2 offset);
  Vector2 GetTextureScale(std::string_view texture) const;
  Vector2 GetTextureOffset(std::string_view texture) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  bool IsKeywordEnabled(PropertyId keyword) const;

  // Bumped by every change: the renderer re-sends uniforms only when this or the material changed.
  unsigned version() const { return version_; }

  // Equal for materials that draw alike (shader, queue, values, textures, keywords; names aside), so
  // a renderer's own copy still batches with the shared one until it is changed.
  uint64_t lookHash() const;
  bool SameLook(const Material& other) const;
  // The same with the "_Color" value left out, for shaders that take it per instance, so that materials
  // told apart only by their colour draw as one batch.
  uint64_t lookHashBesidesColor() const;
  bool SameLookBesidesColor(const Material& other) const;

 private:
  struct Property {
    PropertyId id;
    Vector4 value;
    std::shared_ptr<const Texture> texture;
  };
  Property* find(PropertyId id);
  const Property* find(PropertyId id) const;
  Property& slot(PropertyId id);
  void changed();
  Vector4 stOf(std::string_view texture) const;
  // Over every property but `skipped` (-1: none).
  uint64_t hashLook(PropertyId skipped) const;
  bool sameLook(const Material& other, PropertyId skipped) const;

  const Shader* shader_;
  std::vector<Property> properties_;
  std::vector<PropertyId> keywords_;
  unsigned version_ = 0;
  mutable uint64_t lookHash_ = 0, lookHashBesidesColor_ = 0;
  mutable bool lookHashed_ = false, lookHashedBesidesColor_ = false;
};

}  // namespace quarnel::render
