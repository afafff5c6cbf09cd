#pragma once

#include <optional>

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
  // The carving record is made here, on an object that may stay switched off for a while (a pooled enemy),
  // so that switching it on takes no memory.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  // The carved size at the object's scale.
  Vector3 CarvedSize(Vector3 scale) const;

  std::optional<NavObstacle> obstacle_;
  NavMeshObstacleShape builtShape_ = NavMeshObstacleShape::Box;
};

}  // namespace quarnel::navigation
