/*
 * Leads from the result of a sphere cast to the game's side of it: the view on the object hit, the
 * entity bound to that view, and the object's layer. HitEntity builds on HitView and passes its
 * null on.
 */
#include "combat/CastHits.h"

#include "data/generated/Game/Game.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionObject.h"
#include "runtime/core/IView.h"

IView* HitView(const quarnel::physics::SphereCastHit& hit) {
  auto* collider = quarnel::physics::Collider::From(hit.collider);
  return collider ? collider->object().GetComponent<IView>() : nullptr;
}

GameEntity* HitEntity(const quarnel::physics::SphereCastHit& hit) {
  IView* view = HitView(hit);
  return view ? view->Entity() : nullptr;
}

// A collider on layer 0 and a hit without a collider give the same answer.
int HitLayer(const quarnel::physics::SphereCastHit& hit) {
  return hit.collider ? hit.collider->layer() : 0;
}
