/*
 * Turns animation events into one-shot effect requests at full volume in the engine's audio
 * context. Both event names end in ReceiveStrSound, but only ReceiveSound looks at the clip's
 * weight.
 */
#include "runtime/audio/SoundReceiver.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Audio/Audio.h"
#include "platform/engine/SceneObject.h"
#include "runtime/audio/SoundRequest.h"

void SoundReceiver::ReceiveSound(const quarnel::AnimationEvent& event) {
  // The test is strict: two clips blended at 0.5 each are both silent.
  if (event.weight > 0.5f) ReceiveStrSound(std::string(event.parameter));
}

void SoundReceiver::ReceiveStrSound(const std::string& name) {
  RequestSound(*ContextsOf(object().engine()).audio, name, 1.0f, 5.0f, false, true);
}

void SoundReceiver::OnAnimationEvent(quarnel::Animator& /*animator*/, const quarnel::AnimationEvent& event) {
  if (!isActiveAndEnabled()) return;
  if (event.function == "ReceiveSound") {
    ReceiveSound(event);
  } else if (event.function == "ReceiveStrSound") {
    ReceiveStrSound(std::string(event.parameter));
  }
}
