#pragma once

#include <string>
#include <typeinfo>

namespace quarnel {
class TypeInfo;
class TypeRegistry;
}  // namespace quarnel

// The save records' fields, registered with the type registry (which the JSON and XML forms walk), with
// the data layer's records and value types they hold.
void RegisterSaveTypes(quarnel::TypeRegistry& types);

// The registration of a stored record type; registers the save's types on first use. An Error when the
// type is not registered (a record of another area registers itself).
const quarnel::TypeInfo& SaveTypeOf(const std::type_info& type);
const std::string& SaveTypeName(const std::type_info& type);

// The record's registered name: the XML element of the record and of list items, and part of its key.
template <class R>
const std::string& SaveRecordName() {
  return SaveTypeName(typeid(R));
}
