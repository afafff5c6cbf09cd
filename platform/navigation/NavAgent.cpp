/*
 * Ties one game body to a slot in the Detour crowd of the surface it stands on. Placing the agent
 * takes the slot, after which planning writes a finished path straight into the crowd agent and
 * the getters read back what the crowd computed from it. The pair mesh_ and index_ says whether a
 * slot is held; without one, calls fall back to lastPosition_ or zero. The game reports body
 * movement through SetNextPosition, which either slides the agent over the surface or places it
 * anew, and settings changes are pushed to the slot at once.
 */
#include "platform/navigation/NavAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cstring>

#include "platform/navigation/Convert.h"
#include "platform/navigation/NavigationWorld.h"

namespace quarnel::navigation {
namespace {

// How far from its position an agent may be put on a surface.
constexpr float kPlaceReach = 5.0f;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 32;
// A surface move ending further than this from where the body stands on the surface means a jump.
constexpr float kJumpGap = 0.1f;
constexpr float kJumpReach = 1.0f;
constexpr float kMaxSeparation = 2.0f;

// The crowd has no priorities: an important agent (low number) pushes less to keep apart, so others give way.
float SeparationFor(int priority) {
  // Needs a priority in 0..99, hence the clamping wherever one is stored: 0 gives 0.02, 50 gives
  // 1.02 and 99 the full 2.0.
  return kMaxSeparation * static_cast<float>(priority + 1) / 100.0f;
}

dtCrowdAgentParams ParamsFor(const AgentSettings& s, void* owner) {
  dtCrowdAgentParams params{};
  params.radius = s.radius;
  params.height = s.height;
  params.maxAcceleration = s.acceleration;
  params.maxSpeed = s.speed;
  params.collisionQueryRange = s.radius * 12;
  params.pathOptimizationRange = s.radius * 30;
  params.separationWeight = SeparationFor(s.avoidancePriority);
  params.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Quality 0 leaves the flag off, so the avoidance type set below goes unused; 1 to 3 pick the
  // parameter slots filled in NavMesh::Bake.
  if (s.quality > 0) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(s.quality, 0, 3));
  params.userData = owner;
  return params;
}

}  // namespace

NavAgent::NavAgent(NavigationWorld& world, const AgentSettings& settings)
    : world_(world), settings_(settings) {
  settings_.avoidancePriority = std::clamp(settings_.avoidancePriority, 0, 99);
  world_.agents_.push_back(this);
}

NavAgent::~NavAgent() {
  // Gives back the crowd slot first, since its userData points at this object.
  Leave();
  std::erase(world_.agents_, this);
}

dtCrowdAgent* NavAgent::agent() const {
  return mesh_ ? mesh_->crowd().getEditableAgent(index_) : nullptr;
}

void NavAgent::SetEnabled(bool enabled, Vector3 position) {
  enabled_ = enabled;
  if (enabled)
    Warp(position);
  else
    Leave();
}

// Moves the agent into a fresh slot, which drops any path and velocity it had. When the crowd has
// no free slot, addAgent returns -1 and the agent is left off the surface, with lastPosition_
// still where it was before.
bool NavAgent::Place(const MeshPoint& at) {
  Leave();
  const dtCrowdAgentParams params = ParamsFor(settings_, this);
  const auto p = ToDt(at.point);
  const int index = at.mesh->crowd().addAgent(p.data(), &params);
  if (index < 0) return false;
  mesh_ = at.mesh;
  index_ = index;
  destination_ = at.point;
  lastPosition_ = at.point;
  return true;
}

void NavAgent::Leave() {
  if (!mesh_) return;
  // Read while the slot is still held; afterwards nextPosition can only return this stored value.
  lastPosition_ = nextPosition();
  mesh_->crowd().removeAgent(index_);
  mesh_ = nullptr;
  index_ = -1;
}

void NavAgent::ApplySettings() {
  if (!agent()) return;
  const dtCrowdAgentParams params = ParamsFor(settings_, this);
  mesh_->crowd().updateAgentParameters(index_, &params);
}

void NavAgent::Configure(const AgentSettings& settings) {
  settings_ = settings;
  settings_.avoidancePriority = std::clamp(settings_.avoidancePriority, 0, 99);
  ApplySettings();
}

bool NavAgent::Warp(Vector3 position) {
  if (!enabled_) return false;
  // With no surface within reach the agent keeps its current slot and path, because Place is not
  // called.
  const MeshPoint at = world_.Nearest(position, kPlaceReach);
  return at && Place(at);
}

bool NavAgent::SetDestination(Vector3 target) {
  dtCrowdAgent* ag = agent();
  if (!ag) return false;
  const auto reach = ToDt({kPlaceReach, kPlaceReach, kPlaceReach});
  const auto t = ToDt(target);
  dtNavMeshQuery& q = mesh_->query();
  dtPolyRef endRef = 0;
  float end[3];
  if (dtStatusFailed(q.findNearestPoly(t.data(), reach.data(), &mesh_->filter(), &endRef, end)) || !endRef)
    return false;

  // Planned here rather than through the crowd's queue, so the path is there when this returns.
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  // Starts from the corridor's own first polygon and position, so the new path joins up with where
  // the crowd has the agent.
  const dtStatus status = q.findPath(ag->corridor.getFirstPoly(), endRef, ag->corridor.getPos(), end,
                                     &mesh_->filter(), polys, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  // An unreachable target still yields a path to the nearest polygon found. Its last polygon then
  // differs from endRef, and the end is pulled back onto that polygon so that the corridor ends on
  // ground it contains.
  const bool partial = polys[count - 1] != endRef;
  if (partial) q.closestPointOnPoly(polys[count - 1], end, end, nullptr);

  // Sets the state the crowd would reach after its own planning. Marking the target valid with no
  // queue request or replan pending makes the next update steer along this corridor instead of
  // planning again.
  ag->corridor.setCorridor(end, polys, count);
  ag->boundary.reset();
  ag->partial = partial;
  ag->targetRef = polys[count - 1];
  std::memcpy(ag->targetPos, end, sizeof end);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  destination_ = FromDt(end);
  return true;
}

Vector3 NavAgent::destination() const {
  return hasPath() ? destination_ : nextPosition();
}

bool NavAgent::SetPath(const Path& path) {
  if (path.corners.empty()) return false;
  return SetDestination(path.corners.back());
}

void NavAgent::ResetPath() {
  if (!agent()) return;
  mesh_->crowd().resetMoveTarget(index_);
}

bool NavAgent::hasPath() const {
  const dtCrowdAgent* ag = agent();
  // A target still being requested or waited for counts as a path; plain velocity steering does
  // not.
  return ag && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
         ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

float NavAgent::remainingDistance() const {
  if (!hasPath()) return 0;
  dtCrowdAgent* ag = agent();
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  // Corners come from the corridor now, not from the last crowd update. From (0, 0, 0) through (3,
  // 0, 0) to (3, 0, 4) the sum is 3 + 4 = 7.
  const int n =
      ag->corridor.findCorners(corners, flags, polys, kMaxCorners, &mesh_->query(), &mesh_->filter());
  float total = 0;
  Vector3 from = FromDt(ag->npos);
  for (int i = 0; i < n; ++i) {
    const Vector3 c = FromDt(corners + 3 * i);
    total += Vector3::Distance(from, c);
    from = c;
  }
  return total;
}

Vector3 NavAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = agent();
  return ag && hasPath() ? FromDt(ag->nvel) : Vector3{};
}

Vector3 NavAgent::steeringTarget() const {
  const dtCrowdAgent* ag = agent();
  if (!ag) return lastPosition_;
  // The corner list is refreshed by the crowd's update, so a newly placed agent has none yet and
  // reports its own position.
  return ag->ncorners > 0 && hasPath() ? FromDt(ag->cornerVerts) : FromDt(ag->npos);
}

Vector3 NavAgent::nextPosition() const {
  const dtCrowdAgent* ag = agent();
  return ag ? FromDt(ag->npos) : lastPosition_;
}

void NavAgent::SetNextPosition(Vector3 position) {
  dtCrowdAgent* ag = agent();
  if (!ag) return;
  const auto p = ToDt(position);
  // Slides along the surface and stops at its edges, so the result can fall short of the body.
  // Comparing it with the surface point nearest the body tells a normal step, at most 0.1 apart,
  // from a jump.
  ag->corridor.movePosition(p.data(), &mesh_->query(), &mesh_->filter());
  const Vector3 moved = FromDt(ag->corridor.getPos());
  const MeshPoint landed = world_.Nearest(position, kJumpReach);
  if (landed && Vector3::Distance(landed.point, moved) > kJumpGap) {
    // The surface move stopped short (a wall between): follow the body there and keep the destination.
    const bool hadPath = hasPath();
    // Copied because Place overwrites destination_ and starts without a path.
    const Vector3 target = destination_;
    if (Place(landed) && hadPath) SetDestination(target);
    return;
  }
  // The crowd agent keeps its position apart from the corridor's; both must agree before the next
  // update.
  std::memcpy(ag->npos, ag->corridor.getPos(), sizeof ag->npos);
}

Vector3 NavAgent::velocity() const {
  const dtCrowdAgent* ag = agent();
  return ag ? FromDt(ag->vel) : Vector3{};
}

void NavAgent::SetVelocity(Vector3 velocity) {
  if (dtCrowdAgent* ag = agent()) {
    const auto v = ToDt(velocity);
    std::memcpy(ag->vel, v.data(), sizeof ag->vel);
  }
}

void NavAgent::SetAvoidancePriority(int priority) {
  settings_.avoidancePriority = std::clamp(priority, 0, 99);
  ApplySettings();
}

void NavAgent::SetSpeed(float speed) {
  settings_.speed = std::max(speed, 0.0f);
  ApplySettings();
}

void NavAgent::SetRadius(float radius) {
  settings_.radius = std::max(radius, 0.0f);
  ApplySettings();
}

}  // namespace quarnel::navigation
