/*
 * Joins sources, mixer, output and loaded clips for one engine. Install opens the output and hooks
 * update into the frame, which copies the sources' fields to the mixer and then moves playback on.
 * Clips load on first request and stay cached as long as this object lives, so sources can hold
 * plain pointers to them.
 */
#include "platform/audio/AudioWorld.h"

#include <new>

#include "platform/audio/AudioSource.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel::audio {

AudioWorld::AudioWorld() = default;

AudioWorld::~AudioWorld() {
  // Sources still alive (objects outliving the engine's scenes) must not call back into us.
  output_.reset();
}

AudioWorld& AudioWorld::Of(Engine& engine) {
  return engine.extension<AudioWorld>();
}

void AudioWorld::Install(Engine& engine) {
  // A second call returns here, so the frame hook is added only once.
  if (output_) return;
  engine_ = &engine;
  output_ = std::make_unique<AudioOutput>(mixer_);
  engine.AddHook(FramePhase::Render, 2000, "audio", [this] { update(Time::unscaledDeltaTime()); });
}

void AudioWorld::add(AudioSource* source, Voice& voice) {
  sources_.push_back(source);
  mixer_.add(&voice);
}

void AudioWorld::remove(AudioSource* source, Voice& voice) {
  std::erase(sources_, source);
  mixer_.remove(&voice);
}

void AudioWorld::update(double unscaledDelta) {
  // Settings go first so that they count in this frame's advance: a loop cleared now already ends
  // a clip that reaches its end in this step.
  for (auto* s : sources_) s->sync();
  if (output_) output_->update(unscaledDelta);
}

AudioClip* AudioWorld::loadClip(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second.get();
  // Clips may be asked for before Install has set the engine.
  if (!engine_) engine_ = &Engine::current();
  auto file = engine_->resources().Resolve(path, {".wav"});
  if (!file) return nullptr;
  try {
    auto clip = AudioClip::LoadWav(file->string());
    // Only a successful load is cached; a missing or broken file is tried again at the next
    // request.
    return (clips_[key] = std::move(clip)).get();
  } catch (const Error& e) {
    Log::Error(key + ": " + e.message());
    return nullptr;
  } catch (const std::bad_alloc&) {
    Log::Error(key + ": not enough memory to load the sound");
    return nullptr;
  }
}

std::string AudioWorld::clipPath(const AudioClip* clip) const {
  for (const auto& [path, c] : clips_)
    if (c.get() == clip) return path;
  return {};
}

void RegisterAudioTypes() {
  auto& types = TypeRegistry::global();
  // The two functions mirror each other: the first finds a clip by its path, the second gives back
  // the path of a cached clip.
  types.RegisterResource<AudioClip>(
      [](std::string_view path) { return AudioWorld::Of(Engine::current()).loadClip(path); },
      [](const AudioClip* c) { return AudioWorld::Of(Engine::current()).clipPath(c); });
  types.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
  types.Register<AudioListener>("AudioListener");
}

}  // namespace quarnel::audio
