#pragma once

#include <memory>
#include <string>

#include "runtime/core/PendingSystem.h"

// A placeholder member for a tree: `name` is the member's class, `owner` the area that builds it.
inline std::shared_ptr<PendingSystem> Pending(std::string name, std::string owner) {
  return std::make_shared<PendingSystem>(std::move(name), std::move(owner));
}
