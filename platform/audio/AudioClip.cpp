/*
 * Turns a WAV file into a clip in the mixer's format: the file is checked, decoded by SDL,
 * converted in one buffer and copied into float samples. SDL failures and empty sounds end in an
 * Error naming the file.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/audio/WavCheck.h"
#include "platform/core/Error.h"

namespace quarnel::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  CheckWavFile(path);
  SDL_AudioSpec wav;
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &raw, &length))
    throw Error("Could not read the sound " + path + ": " + SDL_GetError(),
                "sounds are WAV files under the content folder");
  // Freed on every path, an allocation failure below included.
  std::unique_ptr<Uint8, void (*)(Uint8*)> data(raw, SDL_FreeWAV);
  if (length == 0) throw Error("The sound " + path + " holds no samples");
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, kChannels, kSampleRate) < 0)
    throw Error("Cannot convert the sound " + path + ": " + SDL_GetError());
  // SDL converts in place and may need more room than the input while doing so: 1000 bytes with a
  // multiplier of 8 take 8000.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data.get(), length);
  data.reset();
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
    throw Error("Cannot convert the sound " + path + ": " + SDL_GetError());
  // len_cvt is the size the conversion produced, which can be smaller than the buffer. Without a
  // conversion the data already has the target format and its own length counts.
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return std::make_shared<AudioClip>(path, std::move(samples));
}

}  // namespace quarnel::audio
