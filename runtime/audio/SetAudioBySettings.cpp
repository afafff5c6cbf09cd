/*
 * Reapplies the volume rule whenever a sound's Audio component or the audio settings change. This
 * is also how a fade is heard, since SetAudioMusicSystem replaces Audio at every step.
 */
#include "runtime/audio/SetAudioBySettings.h"

#include "data/generated/Audio/Audio.h"
#include "data/generated/components/InputAudioComponents.h"
#include "runtime/audio/AudioVolume.h"

SetAudioBySettings::SetAudioBySettings(Contexts& contexts)
    : audio_(*contexts.audio), sounds_(contexts.audio->GetGroup(AudioMatcher::Audio())) {
  AddCollector(audio_.CreateCollector(AudioMatcher::Audio().NoneOf(AudioMatcher::DestroyEntity())));
  // The settings sit on an entity of the same context, so Execute has to tell the two kinds apart.
  AddCollector(audio_.CreateCollector(AudioMatcher::AudioSettings()));
}

bool SetAudioBySettings::Filter(AudioEntity* entity) {
  return !entity->isDestroyEntity() && (entity->hasAudio() || entity->hasAudioSettings());
}

void SetAudioBySettings::Execute(const std::vector<AudioEntity*>& entities) {
  for (AudioEntity* entity : entities) {
    if (entity->isDestroyEntity()) continue;
    if (entity->hasAudioSettings()) {
      UpdateAllSounds(*entity->audioSettings());
      // Every sound has just been updated, so the remaining entities need no work.
      return;
    }
    if (entity->hasAudio() && audio_.hasAudioSettings()) ApplyVolume(*entity, *audio_.audioSettings());
  }
}

void SetAudioBySettings::UpdateAllSounds(const AudioSettingsComponent& settings) {
  for (AudioEntity* entity : sounds_.GetEntities(buffer_)) ApplyVolume(*entity, settings);
}
