/*
 * Keeps two cursors for each voice: render moves the one for the device and mixes sound, advance
 * moves the one for the game and makes none. Both go through step, which handles loops and clip
 * ends. One mutex guards the voice list and playback state across threads.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace quarnel::audio {

void Mixer::add(Voice* voice) {
  std::lock_guard lock(mutex_);
  voices_.push_back(voice);
}

void Mixer::remove(Voice* voice) {
  // The lock waits for a render in progress, so the caller may destroy the voice once this
  // returns.
  std::lock_guard lock(mutex_);
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::play(Voice& v) {
  std::lock_guard lock(mutex_);
  v.position = v.soundPosition = 0;
  // A missing or empty clip never starts. Step relies on this: a looped clip of length 0 would
  // keep it going forever.
  v.playing = v.sounding = v.clip && v.clip->frames() > 0;
}

void Mixer::stop(Voice& v) {
  std::lock_guard lock(mutex_);
  v.playing = v.sounding = false;
  v.position = v.soundPosition = 0;
}

bool Mixer::isPlaying(const Voice& v) const {
  std::lock_guard lock(mutex_);
  return v.playing;
}

bool Mixer::step(const Voice& v, int& position, int frames, float* out) const {
  const int length = v.clip->frames();
  const float* src = v.clip->samples().data();
  const float gain = v.mute ? 0.0f : v.volume * masterVolume;
  int done = 0;
  while (done < frames) {
    // Cut at the clip's end: a looped clip of 100 frames at 90, asked for 30, gives 10, wraps,
    // gives 20 and stops at 20.
    int n = std::min(frames - done, length - position);
    if (out) {
      const float* s = src + static_cast<size_t>(position) * kChannels;
      float* d = out + static_cast<size_t>(done) * kChannels;
      for (int i = 0; i < n * kChannels; ++i) d[i] += s[i] * gain;
    }
    done += n;
    position += n;
    if (position >= length) {
      // Looping is decided here, at the end of each pass.
      position = 0;
      if (!v.loop) return false;
    }
  }
  return true;
}

void Mixer::render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  int frames = static_cast<int>(out.size() / kChannels);
  std::lock_guard lock(mutex_);
  for (Voice* v : voices_) {
    v->sounding = v->sounding && v->playing;
    if (v->sounding) v->sounding = step(*v, v->soundPosition, frames, out.data());
  }
}

void Mixer::advance(double seconds) {
  std::lock_guard lock(mutex_);
  // The part of a frame left over is carried on: 1/144 second is 306.25 frames, so 306 are played
  // and 0.25 waits for the next call.
  pendingFrames_ += seconds * kSampleRate;
  int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  for (Voice* v : voices_)
    if (v->playing) v->playing = step(*v, v->position, frames, nullptr);
}

}  // namespace quarnel::audio
