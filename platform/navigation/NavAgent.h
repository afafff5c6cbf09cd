#pragma once

#include "platform/core/Math.h"
#include "platform/navigation/Path.h"

struct dtCrowdAgent;

namespace quarnel::navigation {

class NavMesh;
class NavigationWorld;
struct MeshPoint;

// Lengths in world units, speed in units per second, acceleration in units per second squared.
struct AgentSettings {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  int quality = 3;             // obstacle avoidance 0 (none) to 3 (high)
  int avoidancePriority = 50;  // 0 most important .. 99
};

// An agent whose simulated position follows the body the game moves: it never writes a transform. It plans
// paths, steers toward the next corner with local avoidance, and reports where it would go. Calls made while
// it is disabled or off every surface do nothing and give neutral results. It must not outlive its world.
class NavAgent {
 public:
  explicit NavAgent(NavigationWorld& world, const AgentSettings& settings = {});
  ~NavAgent();
  NavAgent(const NavAgent&) = delete;
  NavAgent& operator=(const NavAgent&) = delete;

  bool enabled() const { return enabled_; }
  // Enabling places the agent on the surface point nearest position with no path; disabling takes it out of
  // simulation and avoidance.
  void SetEnabled(bool enabled, Vector3 position);
  bool isOnNavMesh() const { return mesh_ != nullptr; }

  // Places the agent at the surface point nearest position, without path or velocity; false when there is
  // none.
  bool Warp(Vector3 position);

  // Plans at once from the agent to the surface point nearest target; false when there is none.
  bool SetDestination(Vector3 target);
  // The end of the current path; the agent's own position when it has none.
  Vector3 destination() const;
  // Follows a path planned before; its last corner becomes the destination.
  bool SetPath(const Path& path);
  void ResetPath();
  bool hasPath() const;

  // Along the path from the simulated position through the corners left; 0 without a path.
  float remainingDistance() const;
  // Toward the next corner at speed, slowed near the end and bent by avoidance; zero without a path.
  Vector3 desiredVelocity() const;
  Vector3 steeringTarget() const;

  // The simulated position. Setting it moves it over the surface toward the body's position; a body that
  // landed far from where the surface move ends (a teleport, a leap over a wall) takes the agent along.
  Vector3 nextPosition() const;
  void SetNextPosition(Vector3 position);
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);

  int avoidancePriority() const { return settings_.avoidancePriority; }
  // 0 is the most important; clamped to 0..99.
  void SetAvoidancePriority(int priority);
  float speed() const { return settings_.speed; }
  void SetSpeed(float speed);
  float radius() const { return settings_.radius; }
  void SetRadius(float radius);
  const AgentSettings& settings() const { return settings_; }
  void Configure(const AgentSettings& settings);

 private:
  friend class NavigationWorld;

  dtCrowdAgent* agent() const;
  bool Place(const MeshPoint& at);
  void Leave();
  void ApplySettings();

  NavigationWorld& world_;
  AgentSettings settings_;
  bool enabled_ = false;
  NavMesh* mesh_ = nullptr;
  int index_ = -1;
  Vector3 destination_;
  Vector3 lastPosition_;
};

}  // namespace quarnel::navigation
