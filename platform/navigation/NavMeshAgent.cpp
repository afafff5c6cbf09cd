/*
 * Wraps a NavAgent as a scene component: enabling it copies the component's fields into the agent
 * and places it at the transform's position, and disabling takes it off the surface. The agent
 * belongs to the navigation world that is current at construction.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"

namespace quarnel::navigation {

NavMeshAgent::NavMeshAgent() : agent_(std::make_unique<NavAgent>(Navigation::current().world())) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
  // Configured before being enabled, since placement builds the crowd parameters from these
  // settings. The values follow the member order of AgentSettings.
  agent_->Configure({radius, height, speed, acceleration, obstacleAvoidanceType, avoidancePriority});
  agent_->SetEnabled(true, transform().position());
}

void NavMeshAgent::OnDisable() {
  agent_->SetEnabled(false, transform().position());
}

void NavMeshAgent::SetUpdatePosition(bool on) {
  if (on) Log::Warning(object().name() + ": NavMeshAgent only follows its body; it never moves it");
}

void NavMeshAgent::SetUpdateRotation(bool on) {
  if (on) Log::Warning(object().name() + ": NavMeshAgent only follows its body; it never turns it");
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
  agent_->SetAvoidancePriority(priority);
  // Read back so the field shows the clamped value: 150 is stored as 99.
  avoidancePriority = agent_->avoidancePriority();
}

void NavMeshAgent::SetSpeed(float value) {
  agent_->SetSpeed(value);
  speed = agent_->speed();
}

void NavMeshAgent::SetRadius(float value) {
  agent_->SetRadius(value);
  radius = agent_->radius();
}

}  // namespace quarnel::navigation
