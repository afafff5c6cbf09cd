#pragma once

#include <string_view>

#include "platform/ecs/Systems.h"

// A group of systems. The name only documents the group; it is not kept.
class Feature : public quarnel::ecs::Systems {
 public:
  Feature() = default;
  explicit Feature(std::string_view /*name*/) {}
};
