#pragma once

#include "platform/audio/Mixer.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class Engine;
}

namespace quarnel::audio {

class AudioClip;
class AudioWorld;

// Plays a clip for its object: starts when the object (or the source) is enabled while playOnAwake
// is set, stops when it is disabled. isPlaying() is true from the moment playback starts until the
// clip ends (never, while loop stays set). clip, volume, mute and loop may change while playing;
// the mixer takes them up at the end of the frame, so clearing loop lets the current pass end.
// Mixing is 2D: the listener's position is not used.
class AudioSource : public Behaviour {
 public:
  // Joins the current engine's mixer at once, even on an inactive object, so that a pool of sources made
  // ready at load grows no list when one first plays; without an engine, at its first enable.
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip = nullptr;  // not owned: a cached resource
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  bool isPlaying() const;

  // Hands the fields to the mixer (the audio layer does this every frame).
  void sync();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Join(Engine& engine);

  AudioWorld* world_ = nullptr;
  Voice voice_;
};

// The one point sounds are heard from. Our mixing is 2D, so only its existence and position matter
// to the game; the position is its object's.
class AudioListener : public Behaviour {
 public:
  static AudioListener* current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quarnel::audio
