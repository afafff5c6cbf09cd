#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/Path.h"

namespace quarnel::navigation {

class NavAgent;
class NavObstacle;

// Where a query landed: the point and the surface and polygon under it.
struct MeshPoint {
  Vector3 point;
  NavMesh* mesh = nullptr;
  unsigned int polygon = 0;
  explicit operator bool() const { return mesh != nullptr; }
};

// Every navigation surface of a scene, queried together, with the agents and obstacles on them.
class NavigationWorld {
 public:
  NavigationWorld();
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Bakes a surface and adds it; agents and obstacles are placed on it from then on. The world owns the
  // surface: the reference holds until Remove or the world's end. Throws as NavMesh::Bake.
  NavMesh& Bake(const BakeSource& source, const BakeSettings& settings = {});
  // Takes a surface out; agents on it go off the mesh.
  void Remove(NavMesh& mesh);
  const std::vector<std::unique_ptr<NavMesh>>& meshes() const { return meshes_; }

  // The nearest surface point within maxDistance (world units, a sphere) of p, over all surfaces.
  MeshPoint Nearest(Vector3 p, float maxDistance) const;
  // Nearest's point; *result is left alone when there is none.
  bool SamplePosition(Vector3 p, float maxDistance, Vector3* result) const;
  // The nearest point of a surface's boundary, looking up to searchDistance away; the nearest surface point
  // itself when no boundary is that close.
  bool ClosestEdge(Vector3 p, float searchDistance, Vector3* result) const;
  // A path over the surface nearest `from`; false (no corners) when either end is more than about 2 units off
  // it. An unreachable end gives a Partial path to the closest reachable point; a path has at least two
  // corners.
  bool CalculatePath(Vector3 from, Vector3 to, Path* path) const;
  // A random point of the disc of radius around the surface point nearest center, reached over the surface.
  bool RandomPoint(Vector3 center, float radius, Random& random, Vector3* result) const;

  // Re-carves tiles around changed obstacles, then moves every agent's simulation by dt (seconds; none at 0).
  void Update(float dt);

 private:
  friend class NavAgent;
  friend class NavObstacle;

  std::vector<std::unique_ptr<NavMesh>> meshes_;
  std::vector<NavAgent*> agents_;
  std::vector<NavObstacle*> obstacles_;  // those switched on at least once, in that order
  std::size_t obstaclesMade_ = 0;
};

}  // namespace quarnel::navigation
