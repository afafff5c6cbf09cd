#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/navigation/NavAgent.h"

namespace quarnel::navigation {

// The agent of a scene object. It never moves its object: the game moves the body and hands its position to
// nextPosition. Enabling it places it at the object's position with no path.
class NavMeshAgent : public Behaviour {
 public:
  // As AgentSettings: world units, units per second, units per second squared.
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  int obstacleAvoidanceType = 3;  // 0 none to 3 high
  int avoidancePriority = 50;

  NavMeshAgent();
  ~NavMeshAgent() override;

  NavAgent& agent() { return *agent_; }
  // The agent never moves or turns its object; asking it to is logged and changes nothing.
  void SetUpdatePosition(bool on);
  void SetUpdateRotation(bool on);
  bool isOnNavMesh() const { return agent_->isOnNavMesh(); }
  bool Warp(Vector3 position) { return agent_->Warp(position); }
  bool SetDestination(Vector3 target) { return agent_->SetDestination(target); }
  Vector3 destination() const { return agent_->destination(); }
  bool SetPath(const Path& path) { return agent_->SetPath(path); }
  void ResetPath() { agent_->ResetPath(); }
  bool hasPath() const { return agent_->hasPath(); }
  float remainingDistance() const { return agent_->remainingDistance(); }
  Vector3 desiredVelocity() const { return agent_->desiredVelocity(); }
  Vector3 steeringTarget() const { return agent_->steeringTarget(); }
  Vector3 nextPosition() const { return agent_->nextPosition(); }
  void SetNextPosition(Vector3 position) { agent_->SetNextPosition(position); }
  Vector3 velocity() const { return agent_->velocity(); }
  void SetVelocity(Vector3 velocity) { agent_->SetVelocity(velocity); }
  // Clamped to 0..99.
  void SetAvoidancePriority(int priority);
  void SetSpeed(float value);
  void SetRadius(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<NavAgent> agent_;
};

}  // namespace quarnel::navigation
