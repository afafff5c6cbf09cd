#pragma once

#include <typeindex>
#include <typeinfo>

#include "platform/ecs/IComponent.h"
#include "platform/engine/JsonFwd.h"

namespace quarnel {
class TypeRegistry;
}

// The field registrations of the data layer: every record (generated from the declarations) and the value
// types that records and saves hold. Registering again changes nothing.
void RegisterDataTypes(quarnel::TypeRegistry& types);

// Reads a blueprint's fields into a record through its registration, under the content policy (see
// quarnel::ReadPolicy): an unknown field, a value of the wrong kind, or a field that refers to engine
// objects, entities or code fails with an Error naming the record and the field ("HealthComponent.value:
// expected a number"). Absent fields keep the record's values.
void ReadRecordFields(const std::type_info& type, void* record, const quarnel::Json& fields);

// Reads `fields` into a fresh record of the registered type, so that a blueprint is checked when it is
// loaded; the same Error as ReadRecordFields.
void CheckRecordFields(std::type_index type, const quarnel::Json& fields);

// ComponentType::read for record type T.
template <class T>
void ReadRecord(const quarnel::Json& fields, quarnel::ecs::IComponent& record) {
  ReadRecordFields(typeid(T), &static_cast<T&>(record), fields);
}
