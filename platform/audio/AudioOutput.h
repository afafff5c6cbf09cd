#pragma once

#include "platform/audio/Mixer.h"

namespace quarnel::audio {

// Sends the mixer to the sound card through SDL2_mixer. With no device, or with the dummy driver
// (tests, headless runs), nothing is opened and the game's frame time moves the mixer instead:
// the same behaviour in time, silently, never an error.
class AudioOutput {
 public:
  explicit AudioOutput(Mixer& mixer);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool hasDevice() const { return open_; }
  // Once per frame with the unscaled frame time: moves the game's view of playback on (a device sounds on
  // its own clock).
  void update(double unscaledDelta);

 private:
  static void fill(void* self, unsigned char* stream, int bytes);

  Mixer& mixer_;
  bool open_ = false;
  bool sdlAudio_ = false;
  std::vector<float> buffer_;
};

}  // namespace quarnel::audio
