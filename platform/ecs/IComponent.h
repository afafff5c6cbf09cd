#pragma once

namespace quarnel::ecs {

// Base of every component record. Records are plain structs deriving from this; the context owns them
// (see Entity::CreateComponent) and recycles them through per-slot pools.
struct IComponent {
  virtual ~IComponent() = default;
};

}  // namespace quarnel::ecs
