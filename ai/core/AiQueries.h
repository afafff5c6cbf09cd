#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Queries.h"

class GameEntity;
namespace quarnel {
class Layers;
namespace physics {
class Physics;
}
}  // namespace quarnel

// The physics questions the AI asks. Masks are worked out once, from the layers a system is handed.
namespace ai {

// The layer's bit; none for an unknown name.
int LayerBit(const quarnel::Layers& layers, const char* name);
// Every layer except "Player" and "Ignore Raycast": what blocks an enemy's sight.
int SightMask(const quarnel::Layers& layers);
// The closest hit of a ray in `physics`; no hit for a zero direction or length.
bool RayHits(quarnel::physics::Physics& physics, quarnel::Vector3 origin, quarnel::Vector3 direction,
             float length, int mask, quarnel::physics::RaycastHit* hit = nullptr);
// The eye of a character (Character.point), else its Position.
quarnel::Vector3 EyeOf(GameEntity* entity);
// True when something on the sight layers (SightMask) stands between the enemy's eye and the point.
bool SightBlocked(quarnel::physics::Physics& physics, GameEntity* enemy, quarnel::Vector3 target,
                  int sightMask);

}  // namespace ai
