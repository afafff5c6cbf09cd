/*
 * Declares the service that answers path and point queries on one engine's navigation world.
 */
#pragma once

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"

namespace quarnel {
class Engine;
namespace navigation {
class NavigationWorld;
}
}  // namespace quarnel

// Navigation-mesh points for spawning and the AI.
class EngineNavigationService final : public Service, public INavigationService {
 public:
  EngineNavigationService(Contexts& contexts, quarnel::Engine& engine);

  bool CalculatePath(quarnel::Vector3 from, quarnel::Vector3 to, quarnel::navigation::Path& path) override;
  // result is overwritten either way: the point found on true, zero on false.
  bool SamplePosition(quarnel::Vector3 position, quarnel::Vector3& result) override;
  bool SetRandomPosition(quarnel::Vector3 center, float minRadius, float maxRadius,
                         quarnel::Vector3& result) override;

 private:
  // Bound once in the constructor and not owned, so the world must outlive the service.
  quarnel::navigation::NavigationWorld& world_;
};
