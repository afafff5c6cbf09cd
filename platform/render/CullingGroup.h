#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel::render {

class Camera;

// World units.
struct BoundingSphere {
  Vector3 position;
  float radius = 0;
};

// index: into the spheres given; the states are the new and the last evaluated visibility.
struct CullingGroupEvent {
  int index;
  bool isVisible;
  bool wasVisible;
  bool hasBecomeVisible() const { return isVisible && !wasVisible; }
  bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

// Bounding spheres tested against one camera once per frame (after the late phase); calls back
// for each sphere whose visibility changed. The spheres stay the caller's: it may move them in
// place between frames.
class CullingGroup {
 public:
  CullingGroup();
  ~CullingGroup();
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;

  void setTargetCamera(const Camera* camera) { camera_ = camera; }
  const Camera* targetCamera() const { return camera_; }
  // Every sphere starts invisible again, so the next evaluation reports each visible one afresh.
  // The array stays the caller's and must outlive the group or the next call.
  void SetBoundingSpheres(const BoundingSphere* spheres, int count);
  // Tests only the first count of the array (at most its length); resets visibility like the above.
  void SetBoundingSphereCount(int count);
  bool IsVisible(int index) const;

  // May reset the spheres from inside: the evaluation then stops for this frame.
  std::function<void(const CullingGroupEvent&)> onStateChanged;

  void evaluate();
  // Evaluates every live group in creation order (the render phase calls this).
  static void EvaluateAll();
  // A camera going away: groups that watch it stop evaluating.
  static void ForgetCamera(const Camera* camera);

 private:
  const Camera* camera_ = nullptr;
  const BoundingSphere* spheres_ = nullptr;
  int count_ = 0;
  std::vector<uint8_t> visible_;
  unsigned resets_ = 0;
};

}  // namespace quarnel::render
