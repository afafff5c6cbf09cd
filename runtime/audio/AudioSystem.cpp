/*
 * Turns each sound request into a playing source: looks up the named entry, takes a source from
 * the pool, sets it up and records it on the entity as Audio. Effects start at their volume at
 * once, while music starts silent and is handed to SetAudioMusicSystem.
 */
#include "runtime/audio/AudioSystem.h"

#include "data/generated/Audio/Audio.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "runtime/audio/SCRAudio.h"
#include "runtime/audio/SoundPool.h"
#include "runtime/core/Services.h"

AudioSystem::AudioSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.audio, AudioMatcher::SetSound().Added()),
      audio_(*contexts.audio),
      services_(services) {}

void AudioSystem::Execute(const std::vector<AudioEntity*>& entities) {
  const SCRAudio& config = SCRAudio::Of(services_.engine->resources());
  SoundPool& pool = SoundPool::Instance();
  // Checked before the loop, so no source is taken from the pool when the settings are absent.
  if (!audio_.hasAudioSettings()) {
    throw quarnel::Error("AudioSystem ran before the audio settings exist",
                         "InitAudioSystem must initialise first");
  }
  const AudioSettingsComponent& settings = *audio_.audioSettings();
  for (AudioEntity* entity : entities) {
    const SetSoundComponent& request = *entity->setSound();
    const AudioComp& entry = config.GetAudio(request.soundComponent);
    quarnel::audio::AudioSource* source = pool.GetFreeAudio();
    source->clip = entry.clip;
    source->loop = request.loop;
    source->object().SetActive(true);
    entity->AddAudio(source, entry.vol, request.volume);
    // Mute follows the switch at every start, so a reused source muted once is heard again.
    if (request.sound) {
      entity->isSound(true);
      source->volume = entry.vol * settings.volumeSound;
      source->mute = source->volume <= 0;
    } else {
      // Music starts at zero, and Init makes SetAudioMusicSystem fade it in.
      source->volume = 0;
      entity->mutableAudio()->currentSoundVol = 0;
      entity->isInit(true);
      // Decided by the switch, not by the volume, which is zero here even when music is on.
      source->mute = settings.volumeMusic <= 0;
    }
  }
}
