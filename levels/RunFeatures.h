#pragma once

#include "runtime/core/SystemTree.h"

class Contexts;
class GameRegistry;
struct Services;

namespace quarnel::levels {

// "Arena": the arenas' set-up, spawning, waking and winning, difficulty, enemy registration and the
// kill rewards, with the members of other areas at their places.
class ArenaFeature final : public SystemTree {
 public:
  ArenaFeature(Contexts& contexts, Services& services, const GameRegistry& registry);
};

// "TotalGame": the stage flow of the run and the loot spawn.
class TotalGameFeature final : public SystemTree {
 public:
  TotalGameFeature(Contexts& contexts, Services& services);
};

}  // namespace quarnel::levels
