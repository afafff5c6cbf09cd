/*
 * Keeps the global shader values and keywords in one process-wide vector with a slot per property
 * id. Setters grow the vector to reach their id; getters only look, so they never add slots.
 * Colours and floats are stored as vectors and overwrite each other under the same id, while a
 * texture and a keyword have their own fields in the slot.
 */
#include "platform/render/ShaderGlobals.h"

#include <vector>

#include "platform/render/Texture.h"

namespace quarnel::render::ShaderGlobals {
namespace {

// Indexed by property id; ids are small and dense.
struct Slot {
  // Not touched by keywords, so GetVector() stays null for an id that is only a keyword.
  bool set = false;
  bool keyword = false;
  Vector4 value;
  std::shared_ptr<const Texture> texture;
};

std::vector<Slot>& slots() {
  static std::vector<Slot> s;
  return s;
}

// For id 7 and 3 slots the vector grows to 8, with 3 to 6 left unset. Growing may move the slots,
// so the reference must not be kept across another call.
Slot& slot(PropertyId id) {
  auto& s = slots();
  if (static_cast<size_t>(id) >= s.size()) s.resize(static_cast<size_t>(id) + 1);
  return s[static_cast<size_t>(id)];
}

const Slot* find(PropertyId id) {
  auto& s = slots();
  return id >= 0 && static_cast<size_t>(id) < s.size() ? &s[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

void SetColor(PropertyId id, Color c) {
  SetVector(id, {c.r, c.g, c.b, c.a});
}
void SetFloat(PropertyId id, float v) {
  SetVector(id, {v, 0, 0, 0});
}

void SetVector(PropertyId id, Vector4 v) {
  Slot& s = slot(id);
  s.set = true;
  s.value = v;
}

void SetTexture(PropertyId id, std::shared_ptr<const Texture> texture) {
  Slot& s = slot(id);
  s.set = true;
  s.texture = std::move(texture);
}

const Vector4* GetVector(PropertyId id) {
  const Slot* s = find(id);
  return s && s->set ? &s->value : nullptr;
}

Color GetColor(PropertyId id) {
  const Vector4* v = GetVector(id);
  return v ? Color{v->x, v->y, v->z, v->w} : Color::clear();
}

float GetFloat(PropertyId id) {
  const Vector4* v = GetVector(id);
  return v ? v->x : 0.0f;
}

const Texture* GetTexture(PropertyId id) {
  const Slot* s = find(id);
  return s ? s->texture.get() : nullptr;
}

void EnableKeyword(std::string_view keyword) {
  slot(PropertyToID(keyword)).keyword = true;
}
void DisableKeyword(std::string_view keyword) {
  slot(PropertyToID(keyword)).keyword = false;
}
bool IsKeywordEnabled(std::string_view keyword) {
  return IsKeywordEnabled(PropertyToID(keyword));
}

bool IsKeywordEnabled(PropertyId keyword) {
  const Slot* s = find(keyword);
  return s && s->keyword;
}

void Reset() {
  // Also releases this store's share of each texture.
  slots().clear();
}

}  // namespace quarnel::render::ShaderGlobals
