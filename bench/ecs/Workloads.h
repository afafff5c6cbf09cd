#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quarnel::ecs::bench {

// One benchmark workload: set up (and warmed) by its constructor, then Run(n) performs exactly n operations.
class Workload {
 public:
  virtual ~Workload() = default;
  virtual void Run(std::int64_t operations) = 0;
};

// Names: create_destroy, add_remove, replace_collected, flag_toggle, group_iterate, index_lookup, get,
// game_group_iterate, game_group_iterate_store.
// Returns nullptr for an unknown name.
std::unique_ptr<Workload> MakeWorkload(const std::string& name);
const std::vector<std::string>& WorkloadNames();

}  // namespace quarnel::ecs::bench
