#pragma once

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"
#include "runtime/services/SharedListPool.h"

// Sphere casts for the collision pass, and the ids of the views a cast touched.
class EnginePhysicsService final : public Service, public IPhysicsService {
 public:
  using Service::Service;

  int SphereCast(quarnel::Vector3 position, quarnel::Vector3 direction, float radius,
                 std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) override;
  void EmitCollision(IView& current, std::span<const quarnel::physics::SphereCastHit> hits) override;

 private:
  SharedListPool<int> _idLists;
};
