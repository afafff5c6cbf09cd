/*
 * Turns enemy positions into a camera distance, comparing squared lengths so that only the winner
 * needs a square root.
 */
#include "combat/camera/CameraZoom.h"

#include <algorithm>
#include <cmath>

float FarthestInZoomRange(quarnel::Vector3 from, std::span<const quarnel::Vector3> positions) {
  // Starting below zero lets an enemy at distance 0 count as found.
  float farthest = kNoEnemyInRange;
  for (const quarnel::Vector3& p : positions) {
    const float s = (p - from).sqrMagnitude();
    if (farthest < s && s < kZoomRangeSquared) farthest = s;
  }
  return farthest;
}

float ZoomTargetDistance(float minDistance, float maxDistance, float farthestSquared) {
  if (farthestSquared == kNoEnemyInRange) return minDistance;
  // A squared distance of 144 gives (12 - 6) / 9 = 0.67, two thirds of the way to the maximum.
  const float t = std::clamp((std::sqrt(farthestSquared) - 6) / 9, 0.0f, 1.0f);
  return quarnel::math::Lerp(minDistance, maxDistance, t);
}
