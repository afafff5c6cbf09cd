#pragma once

#include <cstdint>

#include "platform/navigation/NavigationWorld.h"

namespace quarnel {
class Engine;
}  // namespace quarnel

namespace quarnel::navigation {

class NavMeshObstacle;

// The engine's navigation: every surface of the loaded scenes. Once a frame, after the behaviours' update and
// routines, obstacles take up their transforms, touched tiles are rebuilt and the agents' simulation
// advances by the scaled frame time (so it stands still while time is stopped).
class Navigation {
 public:
  Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // The current engine's navigation, made on first use and owned by the engine; needs a running engine.
  static Navigation& current();
  // The engine's navigation, made on first use and owned by the engine.
  static Navigation& Of(Engine& engine);

  NavigationWorld& world() { return world_; }

 private:
  friend class NavMeshObstacle;
  void Update();

  NavigationWorld world_;
  std::vector<NavMeshObstacle*> obstacles_;
  std::uint64_t hook_ = 0;
};

// Registers the navigation components with the type registry; safe to call again.
void RegisterNavigationTypes();

}  // namespace quarnel::navigation
