#pragma once

#include <string>

#include "platform/anim/AnimatorReceivers.h"
#include "platform/engine/Behaviour.h"

// Plays the sounds an animated model's clips name in their events ("ReceiveSound" / "ReceiveStrSound").
class SoundReceiver final : public quarnel::Behaviour, public quarnel::AnimationEventReceiver {
 public:
  // Only a clip that weighs more than half in the blend is heard.
  void ReceiveSound(const quarnel::AnimationEvent& event);
  void ReceiveStrSound(const std::string& name);

  void OnAnimationEvent(quarnel::Animator& animator, const quarnel::AnimationEvent& event) override;
};
