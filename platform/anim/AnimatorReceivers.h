#pragma once

#include "platform/anim/AnimationEvent.h"
#include "platform/core/Math.h"

namespace quarnel {

class Animator;

// Implemented by a component on the animator's object that moves the object itself from root motion
// (the animator never moves it). Called once per animator step while the animator's root motion is on.
class RootMotionReceiver {
 public:
  virtual ~RootMotionReceiver() = default;
  // worldDelta: the root's displacement this step in world axes; deltaRotation: its turn; both zero/identity
  // for a step of 0 seconds (time scale 0).
  virtual void OnAnimatorMove(Animator& animator, Vector3 worldDelta, Quaternion deltaRotation,
                              float deltaTime) = 0;
};

// Implemented by components on the animator's object that react to animation events; each event of a step
// reaches every such live component, in time order. A receiver picks the events meant for it by function.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(Animator& animator, const AnimationEvent& event) = 0;
};

}  // namespace quarnel
