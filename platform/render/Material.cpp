#include "platform/render/Material.h"

#include <algorithm>

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace quarnel::render {

Material::Material(const Shader& shader) : shader_(&shader) {
  for (const auto& d : shader.desc().defaults) SetVector(d.name, d.value);
}

int Material::queue() const {
  return renderQueue >= 0 ? renderQueue : shader_->desc().queue;
}

Material::Property* Material::find(PropertyId id) {
  for (auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

const Material::Property* Material::find(PropertyId id) const {
  return const_cast<Material*>(this)->find(id);
}

Material::Property& Material::slot(PropertyId id) {
  ++version_;
  if (Property* p = find(id)) return *p;
  properties_.push_back({id, {}, nullptr});
  return properties_.back();
}

void Material::SetColor(PropertyId id, Color c) {
  slot(id).value = {c.r, c.g, c.b, c.a};
}
void Material::SetFloat(PropertyId id, float v) {
  slot(id).value = {v, 0, 0, 0};
}
void Material::SetVector(PropertyId id, Vector4 v) {
  slot(id).value = v;
}
void Material::SetTexture(PropertyId id, std::shared_ptr<const Texture> t) {
  slot(id).texture = std::move(t);
}

Color Material::GetColor(PropertyId id) const {
  const Property* p = find(id);
  return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::clear();
}

float Material::GetFloat(PropertyId id) const {
  const Property* p = find(id);
  return p ? p->value.x : 0.0f;
}

Vector4 Material::GetVector(PropertyId id) const {
  const Property* p = find(id);
  return p ? p->value : Vector4{};
}

const Texture* Material::GetTexture(PropertyId id) const {
  const Property* p = find(id);
  return p ? p->texture.get() : nullptr;
}

bool Material::HasProperty(PropertyId id) const {
  return find(id) != nullptr;
}

Vector4 Material::stOf(std::string_view texture) const {
  const Property* p = find(PropertyToID(std::string(texture) + "_ST"));
  return p ? p->value : Vector4{1, 1, 0, 0};
}

void Material::SetTextureScale(std::string_view texture, Vector2 scale) {
  Vector4 st = stOf(texture);
  SetVector(std::string(texture) + "_ST", {scale.x, scale.y, st.z, st.w});
}

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
  Vector4 st = stOf(texture);
  SetVector(std::string(texture) + "_ST", {st.x, st.y, offset.x, offset.y});
}

Vector2 Material::GetTextureScale(std::string_view texture) const {
  Vector4 st = stOf(texture);
  return {st.x, st.y};
}

Vector2 Material::GetTextureOffset(std::string_view texture) const {
  Vector4 st = stOf(texture);
  return {st.z, st.w};
}

void Material::EnableKeyword(std::string_view keyword) {
  PropertyId id = PropertyToID(keyword);
  if (IsKeywordEnabled(id)) return;
  keywords_.push_back(id);
  ++version_;
}

void Material::DisableKeyword(std::string_view keyword) {
  PropertyId id = PropertyToID(keyword);
  auto it = std::find(keywords_.begin(), keywords_.end(), id);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return IsKeywordEnabled(PropertyToID(keyword));
}

bool Material::IsKeywordEnabled(PropertyId id) const {
  return std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end();
}

}  // namespace quarnel::render
