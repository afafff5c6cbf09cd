#pragma once

#include <string_view>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/anim/AnimatorReceivers.h"
#include "runtime/core/EntityComposer.h"

// Root motion measured for the character systems; the object never moves itself.
class AnimationMoveObj final : public EntityComposer, public quarnel::RootMotionReceiver {
 public:
  quarnel::Animator* animator = nullptr;

  // The last root-motion step as a velocity (world units per second, sideways boost taken out).
  quarnel::Vector3 currentSpeed() const { return currentSpeed_; }
  // The last root-motion step's turn (not per second).
  quarnel::Quaternion rotationSpeed() const { return _rotationSpeed; }

  void InitComposer(GameEntity* entity) override;
  void OnAnimatorMove(quarnel::Animator& animator, quarnel::Vector3 worldDelta,
                      quarnel::Quaternion deltaRotation, float deltaTime) override;

  // Sideways steps are boosted: k = Lerp(0.75, 1, |0.75 - dot(step direction, forward)| * 2).
  static float SpeedCorrection(quarnel::Vector3 step, quarnel::Vector3 forward);

 private:
  quarnel::Vector3 currentSpeed_;
  quarnel::Quaternion _rotationSpeed = quarnel::Quaternion{0, 0, 0, 0};
};

// Every animation event addressed to it (function "OnAnimationEvent") puts its text parameter ("Shoot",
// "MeleeBegin", ...) into the bound entity's AnimCatcher for one pass.
class AnimationEventCatch final : public EntityComposer, public quarnel::AnimationEventReceiver {
 public:
  static constexpr std::string_view kFunction = "OnAnimationEvent";

  void InitComposer(GameEntity* entity) override;
  void OnAnimationEvent(quarnel::Animator& animator, const quarnel::AnimationEvent& event) override;

 private:
  quarnel::ecs::EntityHandle<GameEntity> entity_;
};

// A companion object bound to a new entity that follows and shares the life of the bound one.
class AttachComposer final : public EntityComposer {
 public:
  std::string loadString;

  void InitComposer(GameEntity* entity) override;
};
