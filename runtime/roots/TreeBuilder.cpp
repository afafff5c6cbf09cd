/*
 * Turns a layout table into the members of a tree. Build walks the rows in order, taking runtime
 * rows from the factory map and passing the others to a callback; the two AddMembers overloads
 * differ only in whether that callback exists.
 */
#include "runtime/roots/TreeBuilder.h"

#include <string>

#include "platform/core/Error.h"
#include "runtime/core/GameRegistry.h"

namespace {
using Upper = std::function<std::shared_ptr<quarnel::ecs::ISystem>(const TreeMember&)>;

// Each row adds exactly one member, so tree positions match table rows. A throw leaves the members
// added so far in the tree.
void Build(SystemTree& tree, std::span<const TreeMember> layout, const RuntimeMembers& runtime,
           const Upper& upper) {
  std::size_t built = 0;
  for (const TreeMember& member : layout) {
    if (member.owner != kRuntime) {
      // An empty callback marks a tree made purely of runtime members.
      if (!upper)
        throw quarnel::Error("tree \"" + tree.name() + "\": member " + std::string(member.name) +
                             " is built by " + std::string(member.owner) + ", not by the runtime");
      tree.Add(upper(member));
      continue;
    }
    auto found = runtime.find(member.name);
    if (found == runtime.end())
      throw quarnel::Error("tree \"" + tree.name() + "\": the runtime does not build its member " +
                           std::string(member.name));
    tree.Add(found->second());
    ++built;
  }
  // Catches factories no row asked for: five offered but four listed gives 4 != 5.
  if (built != runtime.size())
    throw quarnel::Error("tree \"" + tree.name() + "\": the runtime builds members its layout does not list");
}
}  // namespace

void AddMembers(SystemTree& tree, std::span<const TreeMember> layout, const RuntimeMembers& runtime,
                const GameRegistry& registry, Contexts& contexts, Services& services) {
  Build(tree, layout, runtime, [&](const TreeMember& member) {
    return registry.Make(member.name, member.owner, contexts, services);
  });
}

// Build would never ask the registry for such a name, so the registration would be silently
// ignored; the start-up rejects it first.
void CheckRegisteredMembers(const GameRegistry& registry) {
  const std::span<const TreeMember> layouts[] = {kGlobalTree, kGlobalCleanTree, kUpdateTree,
                                                 kFixedUpdateTree};
  for (const std::string& name : registry.Names()) {
    for (auto layout : layouts)
      for (const TreeMember& member : layout)
        if (member.owner == kRuntime && member.name == name)
          throw quarnel::Error("registered tree member \"" + name + "\" is one the runtime builds itself",
                               "the members an area may build are listed in runtime/roots/TreeLayouts.h");
  }
}

void AddMembers(SystemTree& tree, std::span<const TreeMember> layout, const RuntimeMembers& runtime) {
  Build(tree, layout, runtime, nullptr);
}
