#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/navigation/NavObstacle.h"

namespace quarnel::navigation {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

// Carves its shape out of the surfaces under it while enabled; follows its object's position, yaw and scale.
class NavMeshObstacle : public Behaviour {
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // capsule
  float height = 2.0f;    // capsule

  NavMeshObstacle();
  ~NavMeshObstacle() override;

  // Takes up changed fields and transform.
  void Sync();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<NavObstacle> obstacle_;
  NavMeshObstacleShape builtShape_ = NavMeshObstacleShape::Box;
};

}  // namespace quarnel::navigation
