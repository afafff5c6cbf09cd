#pragma once

#include "platform/anim/AnimatorReceivers.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
}

// The lid of a chest model in the opening window: closed whenever the model is shown, open from the
// animation event "OpenLid" of its animator's opening state.
class GUIChestModel final : public quarnel::Behaviour, public quarnel::AnimationEventReceiver {
 public:
  void OnAnimationEvent(quarnel::Animator& animator, const quarnel::AnimationEvent& event) override;

  quarnel::SceneObject* closedLid = nullptr;
  quarnel::SceneObject* openLid = nullptr;

 protected:
  void OnEnable() override;

 private:
  void ShowOpen(bool open);
};
