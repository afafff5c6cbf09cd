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
  // The game's view, moved on by the game's clock (advance): whether it still plays and where.
  bool playing = false;
  int position = 0;  // frames into the clip
  // The device's view, moved on by what it renders: the sound heard lags or leads the game's view by
  // whatever the device's timing is, and that never reaches the game.
  bool sounding = false;
  int soundPosition = 0;
};

// Mixes voices into stereo float at kSampleRate. Whether a voice still plays follows the game's clock
// alone (advance, once a frame), with or without a device, so a run never depends on the device's
// thread; a device renders on its own cursor and stops a voice's sound when the game's view ended.
class Mixer {
 public:
  void add(Voice* voice);
  void remove(Voice* voice);

  void play(Voice& voice);  // from the start; playing at once
  void stop(Voice& voice);
  // Thread-safe read of a voice's state while a device renders on its own thread.
  bool isPlaying(const Voice& voice) const;
  // Changes a voice's settings under the lock a rendering device takes.
  template <class F>
  void edit(Voice& voice, F&& change) {
    std::lock_guard lock(mutex_);
    change(voice);
  }

  // Adds every playing voice into out (interleaved stereo, frames x 2 floats, cleared first).
  void render(std::span<float> out);
  // Moves the game's view of playback on by seconds.
  void advance(double seconds);
  float masterVolume = 1.0f;  // gain on the whole mix, 1 unchanged

 private:
  // Moves a cursor of v on by frames, mixing into out when given; false once the clip ended unlooped.
  bool step(const Voice& v, int& position, int frames, float* out) const;

  mutable std::mutex mutex_;
  std::vector<Voice*> voices_;
  double pendingFrames_ = 0;
};

}  // namespace quarnel::audio
