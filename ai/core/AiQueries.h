#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Queries.h"

class GameEntity;

// The physics questions the AI asks, on the current engine's layers and physics.
namespace ai {

// The layer's bit; none for an unknown name.
int LayerBit(const char* name);
// Every layer except "Player" and "Ignore Raycast": what blocks an enemy's sight.
int SightMask();
// The closest hit of a ray; no hit for a zero direction or length.
bool RayHits(quarnel::Vector3 origin, quarnel::Vector3 direction, float length, int mask,
             quarnel::physics::RaycastHit* hit = nullptr);
// The eye of a character (Character.point), else its Position.
quarnel::Vector3 EyeOf(GameEntity* entity);
// True when something on the sight layers stands between the enemy's eye and the point.
bool SightBlocked(GameEntity* enemy, quarnel::Vector3 target);

}  // namespace ai
