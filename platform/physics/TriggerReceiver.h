#pragma once

namespace quarnel::physics {

class Collider;

// Mixed into a behaviour that wants to hear about colliders entering and leaving the triggers of its object.
// Called after each physics step, on the main thread, while the behaviour is active and enabled.
class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace quarnel::physics
