/*
 * Gives each new name the next index in a process-wide name list and keeps a hash map beside it
 * for lookups; the two tables grow together and nothing is removed.
 */
#include "platform/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace quarnel::render {
namespace {

struct Registry {
  std::unordered_map<std::string, PropertyId> ids;
  std::deque<std::string> names;  // deque: references stay valid as it grows
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

PropertyId PropertyToID(std::string_view name) {
  auto& r = registry();
  auto it = r.ids.find(std::string(name));
  if (it != r.ids.end()) return it->second;
  // Ids are positions in names: the first name gets 0, the second 1.
  auto id = static_cast<PropertyId>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(r.names.back(), id);
  return id;
}

const std::string& PropertyName(PropertyId id) {
  static const std::string none;
  auto& r = registry();
  if (id < 0 || static_cast<size_t>(id) >= r.names.size()) return none;
  return r.names[static_cast<size_t>(id)];
}

}  // namespace quarnel::render
