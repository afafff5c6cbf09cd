#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Error.h"

namespace quarnel::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length))
    throw Error("Could not read the sound " + path + ": " + SDL_GetError(),
                "sounds are WAV files under the content folder");
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, kChannels, kSampleRate) < 0) {
    SDL_FreeWAV(data);
    throw Error("Cannot convert the sound " + path + ": " + SDL_GetError());
  }
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
    throw Error("Cannot convert the sound " + path + ": " + SDL_GetError());
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return std::make_shared<AudioClip>(path, std::move(samples));
}

}  // namespace quarnel::audio
