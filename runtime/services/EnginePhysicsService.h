#pragma once

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/services/SharedListPool.h"

namespace quarnel {
class Engine;
namespace physics {
class Physics;
}
}  // namespace quarnel

// Sphere casts for the collision pass, and the ids of the views a cast touched.
class EnginePhysicsService final : public Service, public IPhysicsService {
 public:
  EnginePhysicsService(Contexts& contexts, quarnel::Engine& engine);

  int SphereCast(quarnel::Vector3 position, quarnel::Vector3 direction, float radius,
                 std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) override;
  void EmitCollision(IView& current, std::span<const quarnel::physics::SphereCastHit> hits) override;

 private:
  quarnel::physics::Physics& physics_;
  SharedListPool<int> idLists_;
};
