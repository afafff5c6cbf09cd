#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "runtime/core/SystemTree.h"
#include "runtime/roots/TreeLayouts.h"

class Contexts;
class GameRegistry;
struct Services;

// The runtime's own members of one tree, by the name its layout gives them.
using RuntimeMembers =
    std::map<std::string_view, std::function<std::shared_ptr<quarnel::ecs::ISystem>()>, std::less<>>;

// Adds the members of `layout` to `tree` in order: the runtime's own from `runtime`, the others from the
// registry (placeholders where nothing is registered). An Error when `runtime` and the layout's runtime
// members differ, so the table and the code that builds it cannot drift apart.
void AddMembers(SystemTree& tree, std::span<const TreeMember> layout, const RuntimeMembers& runtime,
                const GameRegistry& registry, Contexts& contexts, Services& services);
// An Error naming the first registered member that the runtime builds itself. Names the trees do not list
// are allowed: an area's feature may make another area's member through the registry (the arenas' feature
// holds combat's LockEnemySystem).
void CheckRegisteredMembers(const GameRegistry& registry);
// For a tree the runtime builds alone: every member of `layout` must be in `runtime`.
void AddMembers(SystemTree& tree, std::span<const TreeMember> layout, const RuntimeMembers& runtime);
