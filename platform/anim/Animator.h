#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorPose.h"
#include "platform/anim/StateMachine.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {

// The animator component: plays the animator description at `controller` (a content path) and advances at
// step 6 of the frame by the scaled delta (the real delta with unscaledTime, for windows). Root motion goes
// to the RootMotionReceiver components of the object while applyRootMotion is on; events go to its
// AnimationEventReceiver components. After each step the playing clips' curves pose the object's parts
// (see AnimatorPose). Enabling it again starts over from the default state with default
// parameters. Without a description every call is ignored.
class Animator final : public Behaviour, private AnimatorOutput {
 public:
  std::string controller;  // read once, at Awake
  bool applyRootMotion = false;
  bool unscaledTime = false;

  // Plays a description given by code instead of `controller`, from its default state; null stops playing.
  // A description that cannot be played is logged and leaves no machine.
  void SetDescription(std::shared_ptr<const AnimatorDescription> description);
  // Owned by the animator; null without a description, replaced by SetDescription.
  StateMachine* machine() { return machine_.get(); }
  const StateMachine* machine() const { return machine_.get(); }

  void SetFloat(std::string_view name, float v) {
    if (machine_) machine_->SetFloat(name, v);
  }
  void SetFloat(int id, float v) {
    if (machine_) machine_->SetFloat(id, v);
  }
  float GetFloat(std::string_view name) const { return machine_ ? machine_->GetFloat(name) : 0.0f; }
  float GetFloat(int id) const { return machine_ ? machine_->GetFloat(id) : 0.0f; }
  void SetInteger(std::string_view name, int v) {
    if (machine_) machine_->SetInteger(name, v);
  }
  void SetInteger(int id, int v) {
    if (machine_) machine_->SetInteger(id, v);
  }
  int GetInteger(std::string_view name) const { return machine_ ? machine_->GetInteger(name) : 0; }
  int GetInteger(int id) const { return machine_ ? machine_->GetInteger(id) : 0; }
  void SetBool(std::string_view name, bool v) {
    if (machine_) machine_->SetBool(name, v);
  }
  void SetBool(int id, bool v) {
    if (machine_) machine_->SetBool(id, v);
  }
  bool GetBool(std::string_view name) const { return machine_ && machine_->GetBool(name); }
  bool GetBool(int id) const { return machine_ && machine_->GetBool(id); }
  void SetTrigger(std::string_view name) {
    if (machine_) machine_->SetTrigger(name);
  }
  void SetTrigger(int id) {
    if (machine_) machine_->SetTrigger(id);
  }
  void ResetTrigger(std::string_view name) {
    if (machine_) machine_->ResetTrigger(name);
  }
  void ResetTrigger(int id) {
    if (machine_) machine_->ResetTrigger(id);
  }
  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Root motion of the last step, in world axes.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }

  // One step; the frame calls it for every enabled animator.
  void Step(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRootMotion(Vector3 localDelta, Quaternion deltaRotation, float deltaTime) override;
  void OnAnimationEvent(const AnimationEvent& event) override;
  void Build(std::shared_ptr<const AnimatorDescription> description);

  std::unique_ptr<StateMachine> machine_;
  AnimatorPose pose_;
  bool enabledOnce_ = false;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
};

}  // namespace quarnel
