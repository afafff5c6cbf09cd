/*
 * Connects the mixer to an SDL2_mixer device if one opens. The device pulls sound through fill on
 * its own thread, while update moves the game's view of playback each frame, with or without a
 * device; the two meet in the mixer under its lock.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace quarnel::audio {
namespace {

bool dummyDriverAsked() {
  const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  const char* env = SDL_getenv("SDL_AUDIODRIVER");
  return (hint && std::string(hint) == "dummy") || (env && std::string(env) == "dummy");
}

}  // namespace

AudioOutput::AudioOutput(Mixer& mixer) : mixer_(mixer) {
  if (dummyDriverAsked()) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio (") + SDL_GetError() + "); sounds run silently");
    return;
  }
  // Set before the device is tried, so the destructor also shuts the subsystem down when opening
  // fails.
  sdlAudio_ = true;
  // No format changes allowed: SDL converts to the card, so the mixer always sees 44.1 kHz stereo.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    Log::Warning(std::string("No audio device (") + Mix_GetError() + "); sounds run silently");
    return;
  }
  open_ = true;
  Mix_HookMusic(&AudioOutput::fill, this);
}

AudioOutput::~AudioOutput() {
  if (open_) {
    // Unhooked first, so fill is not called on an object that is going away.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::update(double unscaledDelta) {
  mixer_.advance(unscaledDelta);
}

void AudioOutput::fill(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  size_t samples = static_cast<size_t>(bytes) / sizeof(int16_t);
  out->buffer_.resize(samples);  // grows once to the device's buffer size
  out->mixer_.render(out->buffer_);
  auto* dst = reinterpret_cast<int16_t*>(stream);
  for (size_t i = 0; i < samples; ++i) {
    // Summed voices can pass 1, and 1.5 times 32767 would not fit into 16 bits.
    float s = std::clamp(out->buffer_[i], -1.0f, 1.0f);
    dst[i] = static_cast<int16_t>(s * 32767.0f);
  }
}

}  // namespace quarnel::audio
