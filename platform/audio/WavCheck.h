#pragma once

#include <string>

namespace quarnel::audio {

// The longest sound the game decodes; longer files are refused before anything is allocated.
inline constexpr double kMaxSoundSeconds = 600.0;

// Reads only the WAV file's chunk headers and throws Error unless it can be decoded safely: a RIFF/WAVE
// file whose chunks fit in the file, a format chunk with 1 to 8 channels and a sample rate from 1 kHz to
// 384 kHz, and a non-empty data chunk of at most kMaxSoundSeconds.
void CheckWavFile(const std::string& path);

}  // namespace quarnel::audio
