#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Feature.h"

// A feature that remembers its members, so that a tree's layout can be read back (logs, tests).
class SystemTree : public Feature {
 public:
  explicit SystemTree(std::string name) : Feature(name), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<quarnel::ecs::ISystem>>& members() const { return members_; }

  SystemTree& Add(std::shared_ptr<quarnel::ecs::ISystem> system);

 private:
  std::string name_;
  std::vector<std::shared_ptr<quarnel::ecs::ISystem>> members_;
};

// The name a member goes by: a placeholder's stand-in name, a plain tree's name, else its class name.
std::string SystemName(const quarnel::ecs::ISystem& system);
// The names of a tree's direct members, in order.
std::vector<std::string> MemberNames(const SystemTree& tree);
