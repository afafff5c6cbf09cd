#include "runtime/audio/AudioVolume.h"

#include "data/Contexts.h"
#include "platform/audio/AudioSource.h"

void ApplyVolume(AudioEntity& entity, const AudioSettingsComponent& settings) {
  const AudioComponent& audio = *entity.audio();
  if (!audio.source) return;
  const float switchVolume = entity.isSound() ? settings.volumeSound : settings.volumeMusic;
  audio.source->volume = audio.currentSoundVol * audio.volume * switchVolume;
}
