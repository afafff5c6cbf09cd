/*
 * Walks the enabled sound entities and marks the finished ones for destruction, switching off the
 * source object where there still is one.
 */
#include "runtime/audio/AudioClearSystem.h"

#include "data/generated/Audio/Audio.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"

AudioClearSystem::AudioClearSystem(Contexts& contexts)
    : sounds_(contexts.audio->GetGroup(AudioMatcher::Audio())) {}

void AudioClearSystem::Cleanup() {
  for (AudioEntity* entity : sounds_.GetEntities(buffer_)) {
    if (!entity->isEnabled()) continue;
    quarnel::audio::AudioSource* source = entity->audio()->source;
    if (!source) {  // its object is gone (see SoundComposer)
      entity->isDestroyEntity(true);
      continue;
    }
    // A sound without a clip ends here too, which clears away requests for an unknown or empty
    // name.
    if (!source->isPlaying() || entity->isDestroyEntity() || !source->clip) {
      source->object().SetActive(false);
      entity->isDestroyEntity(true);
    }
  }
}
