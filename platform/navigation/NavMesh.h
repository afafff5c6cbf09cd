#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/navigation/BakeSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtCrowd;
class dtQueryFilter;

namespace quarnel::navigation {

// One baked surface: its tiles, the cache that re-carves them around obstacles, a query object and the crowd
// of agents standing on it.
class NavMesh {
 public:
  // Bakes synchronously (it can take a noticeable time on a large level); throws an Error when the source
  // has nothing walkable.
  static std::unique_ptr<NavMesh> Bake(const BakeSource& source, const BakeSettings& settings = {});
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int polygonCount() const;
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  const BakeSettings& settings() const { return settings_; }

  // Rebuilds the tiles obstacles touched since the last call, until none is left.
  void UpdateTiles();

  // The Detour parts, for the navigation layer's own queries; owned by this surface.
  dtNavMesh& mesh() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  dtTileCache& tiles() const { return *tiles_; }
  dtCrowd& crowd() const { return *crowd_; }
  const dtQueryFilter& filter() const;

 private:
  struct Parts;
  NavMesh();

  std::unique_ptr<Parts> parts_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtTileCache* tiles_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  BakeSettings settings_;
  Vector3 boundsMin_, boundsMax_;
};

}  // namespace quarnel::navigation
