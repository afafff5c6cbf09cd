/*
 * Plays a clip for a game object through the engine's mixer and tracks the enabled listeners. A
 * source registers its voice once, then sync copies its fields into the voice and Play and Stop
 * control it. Until it has joined, Play and Stop do nothing.
 */
#include "platform/audio/AudioSource.h"

#include <vector>

#include "platform/audio/AudioWorld.h"
#include "platform/engine/Engine.h"

namespace quarnel::audio {
namespace {

std::vector<AudioListener*>& listeners() {
  static std::vector<AudioListener*> l;
  return l;
}

}  // namespace

AudioSource::AudioSource() {
  if (Engine* engine = Engine::currentOrNull()) Join(*engine);
}

void AudioSource::Join(Engine& engine) {
  world_ = &AudioWorld::Of(engine);
  world_->add(this, voice_);
}

AudioSource::~AudioSource() {
  // The mixer holds a plain pointer to voice_, so it has to let go before the voice is destroyed.
  if (world_) world_->remove(this, voice_);
}

void AudioSource::sync() {
  if (!world_) return;
  world_->mixer().edit(voice_, [this](Voice& v) {
    if (v.clip != clip) {
      // Another clip stops the old one; it plays from its start when asked.
      v.clip = clip;
      v.playing = v.sounding = false;
      v.position = v.soundPosition = 0;
    }
    v.volume = volume;
    v.mute = mute;
    v.loop = loop;
  });
}

void AudioSource::Play() {
  if (!world_) return;
  // Without this, a clip assigned since the last frame would not be the one started, and the next
  // sync would stop playback.
  sync();
  world_->mixer().play(voice_);
}

void AudioSource::Stop() {
  if (world_) world_->mixer().stop(voice_);
}

bool AudioSource::isPlaying() const {
  return world_ && world_->mixer().isPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (!world_) Join(Engine::current());
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

AudioListener* AudioListener::current() {
  // The listener enabled last wins; when it is disabled, the one before it takes over.
  return listeners().empty() ? nullptr : listeners().back();
}
void AudioListener::OnEnable() {
  listeners().push_back(this);
}
void AudioListener::OnDisable() {
  std::erase(listeners(), this);
}

}  // namespace quarnel::audio
