/*
 * Answers queries over all baked surfaces and advances what lives on them. Most queries start with
 * Nearest, which picks a surface and polygon, and then stay on that one surface, because a Detour
 * polygon reference means nothing in another mesh. Agents and obstacles hold references into the
 * meshes, so these are dropped before a mesh is destroyed. Update carves first and simulates
 * afterwards.
 */
#include "platform/navigation/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/navigation/Convert.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"

namespace quarnel::navigation {
namespace {

// Bounds both the polygons and the corners of a path. Detour cuts a longer route at its far end,
// so its last polygon is not the goal and the path is reported as Partial.
constexpr int kMaxPathPolygons = 256;
// How far off a surface the ends of a path may be.
constexpr float kPathEndReach = 2.0f;

constexpr int kMaxVisited = 64;

MeshPoint NearestOn(NavMesh& mesh, Vector3 p, Vector3 halfExtents) {
  const auto c = ToDt(p);
  const auto ext = ToDt(halfExtents);
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour also reports success when the box holds no polygon, leaving the reference at 0, so both
  // are tested.
  if (dtStatusFailed(mesh.query().findNearestPoly(c.data(), ext.data(), &mesh.filter(), &ref, nearest)) ||
      !ref)
    return {};
  return {FromDt(nearest), &mesh, ref};
}

}  // namespace

NavigationWorld::NavigationWorld() = default;

NavigationWorld::~NavigationWorld() {
  // The meshes are members and outlive this body, so agents can still leave them here.
  for (NavAgent* a : agents_) a->Leave();
  for (NavObstacle* o : obstacles_) o->placed_.clear();
}

NavMesh& NavigationWorld::Bake(const BakeSource& source, const BakeSettings& settings) {
  meshes_.push_back(NavMesh::Bake(source, settings));
  NavMesh& mesh = *meshes_.back();
  // An obstacle's Sync places it anew on all overlapping meshes, so marking it dirty is enough to
  // carve the new one at the next update.
  for (NavObstacle* o : obstacles_) o->dirty_ = true;
  return mesh;
}

void NavigationWorld::Remove(NavMesh& mesh) {
  for (NavAgent* a : agents_)
    if (a->mesh_ == &mesh) a->Leave();
  // The carved pieces vanish with the mesh, so their references are only dropped, with no removal
  // request. This must come before the mesh is freed.
  for (NavObstacle* o : obstacles_) o->Forget(mesh);
  std::erase_if(meshes_, [&](const auto& m) { return m.get() == &mesh; });
}

MeshPoint NavigationWorld::Nearest(Vector3 p, float maxDistance) const {
  MeshPoint best;
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& mesh : meshes_) {
    // Detour searches a box; the distance is then held to a sphere.
    const MeshPoint m = NearestOn(*mesh, p, {maxDistance, maxDistance, maxDistance});
    // With maxDistance 2, a point 1.9 away along both x and z lies in the box but about 2.69 from
    // p, so it is refused.
    const float d = m ? Vector3::Distance(m.point, p) : bestDistance;
    if (m && d <= maxDistance && d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  return best;
}

bool NavigationWorld::SamplePosition(Vector3 p, float maxDistance, Vector3* result) const {
  const MeshPoint m = Nearest(p, maxDistance);
  if (m && result) *result = m.point;
  return static_cast<bool>(m);
}

bool NavigationWorld::ClosestEdge(Vector3 p, float searchDistance, Vector3* result) const {
  const MeshPoint m = Nearest(p, searchDistance);
  if (!m) return false;
  // From the nearest surface point, the nearest wall: for a point off the surface that is the point itself.
  const auto from = ToDt(m.point);
  float distance = 0, hit[3], normal[3];
  if (dtStatusFailed(m.mesh->query().findDistanceToWall(m.polygon, from.data(), searchDistance,
                                                        &m.mesh->filter(), &distance, hit, normal)))
    return false;
  // Detour gives back the search radius as the distance when it meets no wall, hence the strict
  // comparison.
  if (result) *result = distance < searchDistance ? FromDt(hit) : m.point;
  return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, Path* path) const {
  path->Clear();
  const MeshPoint start = Nearest(from, kPathEndReach);
  if (!start) return false;
  const Vector3 reach{kPathEndReach, kPathEndReach, kPathEndReach};
  // The end is sought on the start's surface only, even if another surface lies closer to it.
  const MeshPoint end = NearestOn(*start.mesh, to, reach);
  if (!end) return false;

  dtNavMeshQuery& q = start.mesh->query();
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  const auto a = ToDt(start.point);
  auto b = ToDt(end.point);
  const dtStatus status = q.findPath(start.polygon, end.polygon, a.data(), b.data(), &start.mesh->filter(),
                                     polys, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  // For an unreachable goal findPath still succeeds, with a route to the polygon it found closest
  // to the goal, so the last polygon tells the two cases apart.
  const bool partial = polys[count - 1] != end.polygon;
  if (partial) q.closestPointOnPoly(polys[count - 1], b.data(), b.data(), nullptr);

  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(q.findStraightPath(a.data(), b.data(), polys, count, corners, nullptr, nullptr,
                                        &cornerCount, kMaxPathPolygons)))
    return false;
  for (int i = 0; i < cornerCount; ++i) path->corners.push_back(FromDt(corners + 3 * i));
  // A path that starts where it ends still has its two corners.
  if (cornerCount == 1) path->corners.push_back(path->corners.front());
  path->status = partial ? PathStatus::Partial : PathStatus::Complete;
  return true;
}

bool NavigationWorld::RandomPoint(Vector3 center, float radius, Random& random, Vector3* result) const {
  // A small radius does not shorten the search for the start: at 0.5 it still looks 2 units
  // around.
  const MeshPoint start = Nearest(center, std::max(radius, kPathEndReach));
  if (!start) return false;
  // A uniform point of the disc, reached over the surface from its center: walls stop it short, and it never
  // ends on a piece of surface that cannot be walked to.
  Vector2 d;
  // Draws from a square and rejects its corners, which keeps the density even: (0.9, 0.9) has
  // squared length 1.62 and is drawn again, (0.6, 0.5) has 0.61 and is kept.
  do d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  while (d.sqrMagnitude() > 1);
  const float r = std::max(radius, 0.0f);
  const auto from = ToDt(start.point);
  const auto to = ToDt(start.point + Vector3{d.x * r, 0, d.y * r});
  dtPolyRef visited[kMaxVisited];
  int count = 0;
  float point[3];
  dtNavMeshQuery& q = start.mesh->query();
  if (dtStatusFailed(q.moveAlongSurface(start.polygon, from.data(), to.data(), &start.mesh->filter(), point,
                                        visited, &count, kMaxVisited)) ||
      count == 0)
    return false;
  // moveAlongSurface does not project its result's height onto the surface, so the height is read
  // from the last polygon visited.
  q.getPolyHeight(visited[count - 1], point, &point[1]);
  if (result) *result = FromDt(point);
  return true;
}

void NavigationWorld::Update(float dt) {
  for (NavObstacle* o : obstacles_)
    if (o->dirty_) o->Sync();
  for (const auto& mesh : meshes_) mesh->UpdateTiles();
  // Tiles are brought up to date before this return, so obstacles still carve while time is
  // stopped.
  if (dt <= 0) return;
  for (const auto& mesh : meshes_) mesh->crowd().update(dt, nullptr);
}

}  // namespace quarnel::navigation
