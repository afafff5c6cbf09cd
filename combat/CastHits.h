#pragma once

#include "platform/physics/Queries.h"

class GameEntity;
class IView;

// The view on a cast hit's object (null when the object carries none) and its bound entity (null when
// none). Neither is owned by the caller; both are good until the object or the entity is destroyed.
IView* HitView(const quarnel::physics::SphereCastHit& hit);
GameEntity* HitEntity(const quarnel::physics::SphereCastHit& hit);
// The layer of the hit collider's object; 0 when the hit names no collider.
int HitLayer(const quarnel::physics::SphereCastHit& hit);
