#pragma once

#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/ecs/Entity.h"
#include "platform/engine/JsonFwd.h"

// What a component index table says of one slot's record type: its class, how to make a fresh record for
// the slot (constructor defaults, taken from the slot's pool when it holds one) and how to read a
// blueprint's fields into it.
struct ComponentType {
  std::string_view className;
  std::type_index type;
  bool isFlag;
  quarnel::ecs::IComponent* (*create)(quarnel::ecs::Entity& entity, int index);
  void (*read)(const quarnel::Json& fields, quarnel::ecs::IComponent& record);
};

// ComponentType::create for record type T: the pool's record or a new one, reset to T's defaults.
template <class T>
quarnel::ecs::IComponent* CreateFreshComponent(quarnel::ecs::Entity& entity, int index) {
  T* record = entity.CreateComponent<T>(index);
  *record = T();
  return record;
}

// The blueprint name rule shared by every index table: one trailing "Component" dropped, then an exact
// match; fails with the name (less that ending) followed by " is not in " + lookupName.
int FindBlueprintIndex(std::span<const std::string> componentNames, std::string_view name,
                       std::string_view lookupName);
