/*
 * Keeps a list of the added systems beside the one Feature works with, and names the listed
 * systems by their run-time type.
 */
#include "runtime/core/SystemTree.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "runtime/core/PendingSystem.h"

SystemTree& SystemTree::Add(std::shared_ptr<quarnel::ecs::ISystem> system) {
  // The copy must come first, because the next line moves from the pointer.
  members_.push_back(system);
  Feature::Add(std::move(system));
  return *this;
}

std::string SystemName(const quarnel::ecs::ISystem& system) {
  if (auto* pending = dynamic_cast<const PendingSystem*>(&system)) return pending->name();
  // This matches the exact type, so a class derived from SystemTree goes by its class name
  // instead.
  if (typeid(system) == typeid(SystemTree)) return dynamic_cast<const SystemTree&>(system).name();
  int status = 0;
  // The returned buffer is allocated with malloc, hence the free below; if demangling fails, the
  // raw type name is used.
  char* demangled = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(system).name();
  std::free(demangled);
  return name;
}

std::vector<std::string> MemberNames(const SystemTree& tree) {
  std::vector<std::string> names;
  for (const auto& member : tree.members()) names.push_back(SystemName(*member));
  return names;
}
