#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

namespace quarnel {
class Engine;
}

namespace quarnel::audio {

class AudioSource;

// The audio layer of one engine: the mixer, its output and the clips loaded by resource path.
// Reach it with AudioWorld::Of(engine); Install once before the first frame.
class AudioWorld {
 public:
  AudioWorld();
  ~AudioWorld();

  static AudioWorld& Of(Engine& engine);

  // Opens the output (silent without a device) and moves a silent mixer on by the unscaled frame
  // time at the end of every frame.
  void Install(Engine& engine);
  bool installed() const { return output_ != nullptr; }
  Mixer& mixer() { return mixer_; }
  AudioOutput* output() { return output_.get(); }

  // "Sounds/Click" -> Sounds/Click.wav under the content folder; cached; null (and an error in
  // the log) when missing or unreadable.
  AudioClip* loadClip(std::string_view path);
  // The path a cached clip was loaded under (how a scene file names it); empty for any other clip.
  std::string clipPath(const AudioClip* clip) const;

  // Sources join once, when first enabled, and leave when destroyed.
  void add(AudioSource* source, Voice& voice);
  void remove(AudioSource* source, Voice& voice);
  // Hands every source's settings to the mixer and, without a device, moves it on by dt.
  void update(double unscaledDelta);

 private:
  Engine* engine_ = nullptr;
  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::vector<AudioSource*> sources_;
};

// Registers AudioSource, AudioListener and the clip resource kind (idempotent).
void RegisterAudioTypes();

}  // namespace quarnel::audio
