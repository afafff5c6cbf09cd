#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"

namespace quarnel {

// The T a component also is (a receiver interface, Behaviour), or null: a dynamic_cast, made once per
// concrete component type. The animators ask it of every component of their object at every step, and a
// failed cross cast walks the whole class hierarchy comparing type names.
template <class T>
T* ComponentAs(Component& component) {
  // Within objects of one concrete type the T sits at one offset from the component.
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool is;
  };
  thread_local std::vector<Entry> known;
  const std::type_info* type = &typeid(component);
  char* base = reinterpret_cast<char*>(&component);
  for (const Entry& e : known)
    if (e.type == type) return e.is ? reinterpret_cast<T*>(base + e.offset) : nullptr;
  T* t = dynamic_cast<T*>(&component);
  known.push_back({type, t ? reinterpret_cast<char*>(t) - base : 0, t != nullptr});
  return t;
}

}  // namespace quarnel
