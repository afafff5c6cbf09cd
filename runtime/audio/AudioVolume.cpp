/*
 * Computes a source's volume from its entity and the switches, and leaves the entity itself
 * unchanged.
 */
#include "runtime/audio/AudioVolume.h"

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "platform/audio/AudioSource.h"

void ApplyVolume(AudioEntity& entity, const AudioSettingsComponent& settings) {
  const AudioComponent& audio = *entity.audio();
  if (!audio.source) return;
  const float switchVolume = entity.isSound() ? settings.volumeSound : settings.volumeMusic;
  // For example 0.5 x 0.8 x 1 gives 0.4; a switch at 0 silences the source.
  audio.source->volume = audio.currentSoundVol * audio.volume * switchVolume;
}
