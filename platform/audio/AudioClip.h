#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quarnel::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

// Decoded sound: interleaved stereo float samples at the mixer's rate.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples);

  // Reads and converts a WAV file; throws Error when it is missing, not a sound or unsafe to decode
  // (see CheckWavFile).
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  // Sample frames (one float per channel each) and the length in seconds.
  int frames() const { return static_cast<int>(samples_.size() / kChannels); }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace quarnel::audio
