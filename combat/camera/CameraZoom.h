#pragma once

#include <limits>
#include <span>

#include "platform/core/Math.h"

// The zoom rule of the play camera: only enemies strictly within 15 units count, and the distance ramps
// from the minimum at 6 units to the maximum at 15.
inline constexpr float kZoomRangeSquared = 225;
inline constexpr float kNoEnemyInRange = -std::numeric_limits<float>::infinity();

// The squared distance of the farthest position strictly within range of `from`; kNoEnemyInRange if none.
float FarthestInZoomRange(quarnel::Vector3 from, std::span<const quarnel::Vector3> positions);

// The distance the camera heads for, given FarthestInZoomRange's result: the minimum when no enemy is in
// range, else linear between the two (world units).
float ZoomTargetDistance(float minDistance, float maxDistance, float farthestSquared);
