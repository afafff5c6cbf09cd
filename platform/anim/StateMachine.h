#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/anim/StateBehaviour.h"

namespace quarnel {

class Animator;

// What one animator step hands out, in this order: the root motion of the step, then its events.
class AnimatorOutput {
 public:
  virtual ~AnimatorOutput() = default;
  // Displacement in the animated object's local frame and turn of this step; zero for a zero delta.
  virtual void OnRootMotion(Vector3 localDelta, Quaternion deltaRotation, float deltaTime) = 0;
  // The step's events in time order.
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// One playing instance of an animator description: parameter values, the playing state (and the state it
// fades from), and the state behaviours. Advance moves it by an explicit delta:
//   1. unless a cross-fade runs, the first transition whose conditions hold fires (from-any transitions
//      first, then those of the playing state, each in authored order); it consumes the triggers it tests;
//   2. the playing clips advance; root motion and the events passed are handed out;
//   3. state behaviours run: exits and enters of the transition, updates, then the exit of a finished fade.
// A step of zero (time scale 0) hands out zero root motion and does nothing else.
class StateMachine {
 public:
  explicit StateMachine(std::shared_ptr<const AnimatorDescription> description,
                        const StateBehaviourTypes& types = StateBehaviourTypes::global());
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  const AnimatorDescription& description() const { return *description_; }

  // Parameters by name or by AnimatorHash(name). Unknown names and wrong types are logged as warnings.
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(AnimatorHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
  // Stays set until a transition consumes it or it is reset.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
  bool HasParameter(std::string_view name) const {
    return description_->FindParameter(AnimatorHash(name)) >= 0;
  }

  const std::string& stateName() const { return description_->states[current_.state].name; }
  bool IsInState(std::string_view name) const { return stateName() == name; }
  // Clip time of the playing state over the clip length (past 1 for looped clips).
  float normalizedTime() const;
  bool inTransition() const { return fading_; }
  // What the pose is sampled from: the playing state's clip and clip time and, while a cross-fade runs,
  // the state faded from; fadeWeight is the playing state's share (1 without a fade).
  struct ClipTime {
    int clip;
    float time;
  };
  ClipTime playingClip() const { return {description_->states[current_.state].clip, current_.time}; }
  ClipTime fadingClip() const { return {description_->states[source_.state].clip, source_.time}; }
  float fadeWeight() const { return fading_ ? std::min(1.0f, fadeElapsed_ / fadeDuration_) : 1.0f; }

  // Parameters to their defaults and the default state from its start; no callbacks run.
  void Rebind();

  void Advance(float deltaTime, AnimatorOutput& output);

  // The component that owns this instance, when there is one.
  Animator* owner() const { return owner_; }
  void SetOwner(Animator* owner) { owner_ = owner; }

 private:
  struct Playing {
    int state = 0;
    float time = 0;  // clip seconds since the state started
    bool fresh = true;
  };
  struct Pending {
    float offset;  // seconds into the step
    AnimationEvent event;
  };
  enum class CallKind { Enter, Exit };
  struct Call {
    CallKind kind;
    int state;
  };

  int Parameter(int id, ParameterType type, const char* what) const;
  bool Holds(const TransitionDesc& transition) const;
  void Fire(const TransitionDesc& transition);
  float Rate(const StateDesc& state) const;
  // Advances one playing state; adds its weighted root motion and collects its events.
  void Play(Playing& playing, float dt, float weight, Vector3& delta, float& turn);
  void Run(CallKind kind, int state);

  std::shared_ptr<const AnimatorDescription> description_;
  std::vector<float> values_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  Playing current_;
  Playing source_;
  bool fading_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  std::vector<Pending> events_;
  std::vector<Call> calls_;
  Animator* owner_ = nullptr;
};

}  // namespace quarnel
