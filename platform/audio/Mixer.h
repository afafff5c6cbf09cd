#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace quarnel::audio {

// One playing sound: a clip with its volume, mute and loop. Owned by whoever plays it (an audio
// source); registered with the mixer while it exists.
struct Voice {
  const AudioClip* clip = nullptr;  // not owned
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;  // read at the clip's end: clearing it lets the current pass finish
  bool playing = false;
  int position = 0;  // frames into the clip
};

// Mixes voices into stereo float at kSampleRate. Time only moves when the mixer renders or
// advances, so without a device the game's clock drives it and tests are exact.
class Mixer {
 public:
  void add(Voice* voice);
  void remove(Voice* voice);

  void play(Voice& voice);  // from the start; playing at once
  void stop(Voice& voice);
  // Thread-safe read of a voice's state while a device renders on its own thread.
  bool isPlaying(const Voice& voice) const;
  template <class F>
  void edit(Voice& voice, F&& change) {
    std::lock_guard lock(mutex_);
    change(voice);
  }

  // Adds every playing voice into out (interleaved stereo, frames x 2 floats, cleared first).
  void render(std::span<float> out);
  // Moves playback on by seconds without producing sound.
  void advance(double seconds);
  float masterVolume = 1.0f;

 private:
  void step(Voice& v, int frames, float* out);

  mutable std::mutex mutex_;
  std::vector<Voice*> voices_;
  double pendingFrames_ = 0;
};

}  // namespace quarnel::audio
