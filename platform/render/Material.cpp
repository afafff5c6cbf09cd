/*
 * Keeps a material's shader inputs as a list of ids with a value and a texture, plus a list of
 * enabled keywords. Setters go through slot(), which calls changed() to raise the version and drop
 * the cached hashes; getters go through find() and return a neutral value for an absent id. To
 * tell whether two materials look the same, the hashes are compared first and then the contents,
 * so a collision cannot make different materials equal.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <bit>

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace quarnel::render {

// Keeps the shader's address only, so the shader must outlive the material.
Material::Material(const Shader& shader) : shader_(&shader) {
  for (const auto& d : shader.desc().defaults) SetVector(d.name, d.value);
}

// A negative renderQueue means the shader's own queue applies.
int Material::queue() const {
  return renderQueue >= 0 ? renderQueue : shader_->desc().queue;
}

// Any change to a property or keyword must pass here, or the look hashes would stay stale.
void Material::changed() {
  ++version_;
  lookHashed_ = lookHashedBesidesColor_ = false;
}

Material::Property* Material::find(PropertyId id) {
  for (auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

const Material::Property* Material::find(PropertyId id) const {
  return const_cast<Material*>(this)->find(id);
}

// The reference is good until the next property is added, which may move the list; the setters use
// it at once.
Material::Property& Material::slot(PropertyId id) {
  changed();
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

// Floats, colours and vectors share one value, so asking for a float after setting a colour gives
// its red part.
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

// Scale is in x and y, offset in z and w; an unset entry means scale 1 and no offset.
Vector4 Material::stOf(std::string_view texture) const {
  const Property* p = find(PropertyToID(std::string(texture) + "_ST"));
  return p ? p->value : Vector4{1, 1, 0, 0};
}

// Reads the stored vector first so the offset survives: scale 2, 2 over offset 0.5, 0 stores 2, 2,
// 0.5, 0.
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
  // Keeps the list free of duplicates, which sameLook() relies on when it compares sizes. A
  // repeated call leaves the version as it was.
  if (IsKeywordEnabled(id)) return;
  keywords_.push_back(id);
  changed();
}

void Material::DisableKeyword(std::string_view keyword) {
  PropertyId id = PropertyToID(keyword);
  auto it = std::find(keywords_.begin(), keywords_.end(), id);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return IsKeywordEnabled(PropertyToID(keyword));
}

bool Material::IsKeywordEnabled(PropertyId id) const {
  return std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end();
}

namespace {

uint64_t mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  return x ^ (x >> 33);
}

// Goes through an unsigned 32-bit value, so the upper half is clear when two floats are packed
// into one word.
uint64_t bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

PropertyId ColorId() {
  static const PropertyId id = PropertyToID("_Color");
  return id;
}

}  // namespace

uint64_t Material::hashLook(PropertyId skipped) const {
  // Summed, so that the order values were set in does not matter, as it does not to the picture.
  uint64_t h = mix(reinterpret_cast<uintptr_t>(shader_));
  for (const auto& p : properties_) {
    if (p.id == skipped) continue;
    uint64_t v = mix(static_cast<uint64_t>(static_cast<uint32_t>(p.id)) << 32 | bits(p.value.x));
    v = mix(v ^ (bits(p.value.y) << 32 | bits(p.value.z)));
    // The shift binds before the exclusive or, so the low 32 bits of the texture's address land in
    // the upper half.
    v = mix(v ^ bits(p.value.w) ^ reinterpret_cast<uintptr_t>(p.texture.get()) << 32);
    h += v;
  }
  // Inverted so that a keyword and a property with the same id feed different numbers into the
  // sum.
  for (PropertyId k : keywords_) h += mix(~static_cast<uint64_t>(static_cast<uint32_t>(k)));
  return h;
}

uint64_t Material::lookHash() const {
  if (!lookHashed_) lookHash_ = hashLook(-1);
  lookHashed_ = true;
  return lookHash_;
}

uint64_t Material::lookHashBesidesColor() const {
  if (!lookHashedBesidesColor_) lookHashBesidesColor_ = hashLook(ColorId());
  lookHashedBesidesColor_ = true;
  return lookHashBesidesColor_;
}

// Ids are unique in each list, so with equal counts it is enough to find each entry of this
// material in the other.
bool Material::sameLook(const Material& other, PropertyId skipped) const {
  if (this == &other) return true;
  if (shader_ != other.shader_ || queue() != other.queue() || keywords_.size() != other.keywords_.size())
    return false;
  // The skipped property may be set on one side only: _Color and _Cutoff against _Cutoff alone
  // counts 1 and 1.
  const auto counted = [skipped](const Material& m) {
    return m.properties_.size() - (m.find(skipped) ? 1 : 0);
  };
  if (counted(*this) != counted(other)) return false;
  for (const auto& p : properties_) {
    if (p.id == skipped) continue;
    const Property* q = other.find(p.id);
    // Textures match by identity, not by their pixels.
    if (!q || q->texture != p.texture || !(q->value == p.value)) return false;
  }
  return std::all_of(keywords_.begin(), keywords_.end(),
                     [&](PropertyId k) { return other.IsKeywordEnabled(k); });
}

bool Material::SameLook(const Material& other) const {
  return this == &other || (lookHash() == other.lookHash() && sameLook(other, -1));
}

bool Material::SameLookBesidesColor(const Material& other) const {
  return this == &other ||
         (lookHashBesidesColor() == other.lookHashBesidesColor() && sameLook(other, ColorId()));
}

}  // namespace quarnel::render
