#pragma once

#include <memory>

#include "bench/ecs/Workloads.h"

namespace quarnel::ecs::bench {

// A group over Position and Health of the game's own Game context, read through the generated GameEntity
// accessors (accessors = true) or through the store's slot reads with the lookup constants.
std::unique_ptr<Workload> MakeGameGroupIterate(bool accessors);

}  // namespace quarnel::ecs::bench
