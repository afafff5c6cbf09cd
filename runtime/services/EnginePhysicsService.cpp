/*
 * Casts spheres and records whom they touched as a list of view ids on the casting entity.
 * EmitCollision resolves each hit to a collider and then to an IView on that collider's object,
 * skipping hits that lack either.
 */
#include "runtime/services/EnginePhysicsService.h"

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "runtime/core/IView.h"

EnginePhysicsService::EnginePhysicsService(Contexts& contexts, quarnel::Engine& engine)
    : Service(contexts), physics_(quarnel::physics::Physics::Of(engine)) {}

int EnginePhysicsService::SphereCast(quarnel::Vector3 position, quarnel::Vector3 direction, float radius,
                                     std::span<quarnel::physics::SphereCastHit> buffer, int layerMask) {
  // Triggers are ignored by the physics layer's casts; the distance is the radius.
  return physics_.SphereCast(position, direction, radius, radius, buffer,
                             static_cast<quarnel::physics::LayerMask>(layerMask));
}

void EnginePhysicsService::EmitCollision(IView& current,
                                         std::span<const quarnel::physics::SphereCastHit> hits) {
  std::shared_ptr<std::vector<int>> ids;
  for (const auto& hit : hits) {
    auto* collider = quarnel::physics::Collider::From(hit.collider);
    if (!collider) continue;
    auto* view = collider->object().GetComponent<IView>();
    if (!view) continue;
    // Taken at the first hit that has a view, so a cast touching none adds no component.
    // hits.size() is the upper bound, so push_back never has to grow the list.
    if (!ids) ids = idLists_.Take(hits.size());
    // A view hit through several colliders is listed once for each hit.
    ids->push_back(view->Id());
  }
  if (ids && current.Entity()) current.Entity()->AddIdCollider(ids);
}
