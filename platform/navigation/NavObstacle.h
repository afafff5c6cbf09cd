#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel::navigation {

class NavMesh;
class NavigationWorld;

enum class ObstacleShape { Box, Cylinder };

// A shape carved out of every surface it overlaps while enabled. Changes take effect at the next update,
// except switching it off, which uncarves at once. It must not outlive its world. Made on the surfaces it
// will carve, at its size, it has room for its pieces: switching it on and off allocates nothing.
class NavObstacle {
 public:
  // Box: full size, turned by yaw. Cylinder: size.x is the diameter, size.y the height; it stands on its
  // center.
  NavObstacle(NavigationWorld& world, ObstacleShape shape, Vector3 size);
  ~NavObstacle();
  NavObstacle(const NavObstacle&) = delete;
  NavObstacle& operator=(const NavObstacle&) = delete;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Center of the shape; yaw in degrees about the up axis.
  void SetPose(Vector3 center, float yawDegrees = 0);
  void SetSize(Vector3 size);

 private:
  friend class NavigationWorld;

  void Sync();
  void Uncarve();
  bool PlaceBox(NavMesh& mesh);
  bool PlaceCylinder(NavMesh& mesh);
  bool Add(NavMesh& mesh, unsigned int status, unsigned int ref);
  void Forget(const NavMesh& mesh);

  // The most carved pieces it can need on the world's surfaces at its size, whichever way it faces.
  std::size_t MostPieces() const;

  NavigationWorld& world_;
  ObstacleShape shape_;
  Vector3 size_;
  Vector3 center_;
  float yaw_ = 0;
  bool enabled_ = false;
  bool dirty_ = false;
  bool listed_ = false;  // in the world's list, from its first switch on
  std::vector<std::pair<NavMesh*, unsigned int>> placed_;
  std::vector<NavMesh*> touched_;  // Uncarve's, kept so that switching off allocates nothing
};

}  // namespace quarnel::navigation
