#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace quarnel {
class Transform;
}

namespace quarnel::navigation {

// Agent and voxel settings of a bake; lengths in world units.
struct BakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step walked up
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.3f;     // voxel edge across the ground
  float cellHeight = 0.2f;   // voxel height
  int tileCells = 48;        // tile edge in cells
  int maxObstacles = 512;    // long boxes take one per tile they cross
};

// World-space triangles to walk on (and to walk around).
struct BakeSource {
  std::vector<Vector3> vertices;
  std::vector<int> indices;

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // A flat rectangle at height y, from (minX, minZ) to (maxX, maxZ), facing up.
  void AddQuad(float minX, float minZ, float maxX, float maxZ, float y);
  // A solid axis-aligned box (its top is walkable, its sides block).
  void AddBox(Vector3 center, Vector3 size);
  // The top face of a box of `size` around `center` in the frame of `t`, which scales, turns and places it.
  void AddBoxTop(const Transform& t, Vector3 center, Vector3 size);
};

}  // namespace quarnel::navigation
