/*
 * Carries the switches both ways between the store, which holds booleans, and the audio settings
 * component, which holds volumes.
 */
#include "runtime/audio/InitAudioSystem.h"

#include "data/generated/Audio/Audio.h"
#include "data/generated/components/InputAudioComponents.h"
#include "runtime/audio/AudioSwitchStore.h"

InitAudioSystem::InitAudioSystem(Contexts& contexts, AudioSwitchStore& store)
    : ReactiveSystem(*contexts.audio, AudioMatcher::AudioSettings().Added()),
      audio_(*contexts.audio),
      store_(store) {}

void InitAudioSystem::Initialize() {
  audio_.SetAudioSettings(store_.musicOn() ? 1.0f : 0.0f, store_.soundOn() ? 1.0f : 0.0f);
  store_.Save();
}

void InitAudioSystem::Execute(const std::vector<AudioEntity*>& entities) {
  for (AudioEntity* entity : entities) {
    const AudioSettingsComponent& settings = *entity->audioSettings();
    // Any volume above zero is stored as on: 0.3 comes back as 1 at the next start.
    store_.SetSwitches(settings.volumeMusic > 0, settings.volumeSound > 0);
  }
}
