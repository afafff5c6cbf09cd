/*
 * Crossfades the music: when a new track appears, the other tracks fade to silence and are marked
 * for destruction, and the new one fades in. The fades change just currentSoundVol; replacing
 * Audio then makes SetAudioBySettings compute the source's volume. Effects, marked Sound, are left
 * out throughout.
 */
#include "runtime/audio/SetAudioMusicSystem.h"

#include <algorithm>

#include "data/generated/Audio/Audio.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace {

using AudioHandle = quarnel::ecs::EntityHandle<AudioEntity>;

// Writes the fade factor and replaces Audio with itself, so the volume rule runs again.
void SetFadeFactor(const AudioHandle& handle, float value) {
  // Resolved at every step, because the sound may end while the fade is running and a kept pointer
  // would then dangle.
  AudioEntity* entity = handle.get();
  if (!entity || !entity->hasAudio()) return;
  AudioComponent* audio = entity->mutableAudio();
  audio->currentSoundVol = value;
  entity->ReplaceComponent(AudioComponentsLookup::Audio, audio);
}

float FadeFactor(const AudioHandle& handle) {
  AudioEntity* entity = handle.get();
  return entity && entity->hasAudio() ? entity->audio()->currentSoundVol : 0.0f;
}

}  // namespace

SetAudioMusicSystem::SetAudioMusicSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.audio, AudioMatcher::AllOf(AudioMatcher::Audio(), AudioMatcher::Init())
                                          .NoneOf(AudioMatcher::Sound())
                                          .Added()),
      music_(contexts.audio->GetGroup(AudioMatcher::Audio().NoneOf(AudioMatcher::Sound()))) {}

void SetAudioMusicSystem::Execute(const std::vector<AudioEntity*>& entities) {
  // Drops the fades that are over, so the list holds running ones and IsFadingOut does not go by
  // old entries.
  std::erase_if(fadingOut_, [](const Fade& f) { return !f.entity.alive() || !f.tween->IsActive(); });
  AudioEntity* track = entities.front();
  for (AudioEntity* other : music_.GetEntities(buffer_)) {
    if (other != track) FadeOut(other);
  }
  const AudioComponent& audio = *track->audio();
  // The other tracks are already fading out by now, so a request without a clip results in
  // silence.
  if (!audio.source || !audio.source->clip) return;  // the empty name only stops the music
  // Must come before FadeIn: each fade step replaces Audio, and with Init still set that would
  // trigger this system again and restart the fade.
  track->isInit(false);
  FadeIn(track);
}

bool SetAudioMusicSystem::IsFadingOut(AudioEntity* entity) {
  const AudioHandle handle(entity);
  return std::any_of(fadingOut_.begin(), fadingOut_.end(), [&](const Fade& f) { return f.entity == handle; });
}

// A track already fading out keeps its first fade. Each step and the completion check that the entity is
// still alive, so a fade never writes to an ended sound.
void SetAudioMusicSystem::FadeOut(AudioEntity* entity) {
  if (IsFadingOut(entity)) return;
  const AudioHandle handle(entity);
  // Starts from the current factor, so a track that has only faded in to 0.6 goes down from 0.6
  // without a jump.
  auto tween = quarnel::tweens::Float([handle] { return FadeFactor(handle); },
                                      [handle](float v) { SetFadeFactor(handle, v); }, 0.0f, FadeOutSeconds);
  tween->SetRealTime().SetLink([handle] { return handle.alive(); }).OnComplete([handle] {
    // The mark is what lets AudioClearSystem switch the source off; a silent source would
    // otherwise go on playing.
    if (AudioEntity* e = handle.get()) e->isDestroyEntity(true);
  });
  fadingOut_.push_back({handle, tween});
}

void SetAudioMusicSystem::FadeIn(AudioEntity* entity) {
  const AudioHandle handle(entity);
  // The tween reads its start through the getter, so the factor is set to zero first and then
  // rises to 1.
  SetFadeFactor(handle, 0.0f);
  auto tween = quarnel::tweens::Float([handle] { return FadeFactor(handle); },
                                      [handle](float v) { SetFadeFactor(handle, v); }, 1.0f, FadeInSeconds);
  tween->SetLink([handle] { return handle.alive(); });
}
