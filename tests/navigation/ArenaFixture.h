#pragma once

#include <gtest/gtest.h>

#include "platform/navigation/NavigationWorld.h"

namespace quarnel::navigation {

// A 60 x 60 floor centred on the origin, cut along z = 0 by a wall from x = -30 to x = 20: the only way
// between the halves is the gap at x > 20.
BakeSource WalledArena(Vector3 offset = {});

float PathLength(const Path& path);
// Distance in the ground plane: surfaces sit a voxel above the floor they were baked from.
float Flat(Vector3 a, Vector3 b);

class Arena : public ::testing::Test {
 protected:
  Arena() : mesh(nav.Bake(WalledArena())) {}
  NavigationWorld nav;
  NavMesh& mesh;
};

}  // namespace quarnel::navigation
