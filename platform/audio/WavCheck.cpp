/*
 * Walks the chunks of a WAV file and measures the sound's length from its headers, without loading
 * samples. The RIFF header sets the end that later bounds are checked against, the format chunk
 * supplies the divisors, and the first data chunk ends the walk. Each failed check throws through
 * a shared helper, so reaching the next statement means the check passed.
 */
#include "platform/audio/WavCheck.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Error.h"

namespace quarnel::audio {
namespace {

// The messages below spell these limits out as text, so change both together.
constexpr std::uint32_t kMinSampleRate = 1000;
constexpr std::uint32_t kMaxSampleRate = 384000;
constexpr std::uint16_t kMaxChannels = 8;

// Assembles little-endian bytes whatever the host's byte order. The top byte is widened first
// because shifting it as an int could reach the sign bit.
std::uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw Error("The sound " + path + " cannot be used: " + why,
              "Sounds are PCM WAV files of up to 10 minutes.");
}

}  // namespace

void CheckWavFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) Refuse(path, ec.message());
  std::ifstream in(path, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    Refuse(path, "not a RIFF/WAVE file");
  // The size field leaves out the first 8 bytes: a field of 36 means the RIFF data ends at 44. The
  // wide type keeps the sum from wrapping near 4 GiB.
  const std::uintmax_t riffEnd = std::uintmax_t{U32(header + 4)} + 8;
  if (riffEnd > fileSize) Refuse(path, "the file is cut short (its header announces more bytes than it has)");

  bool haveFormat = false;
  std::uint16_t channels = 0, bitsPerSample = 0, blockAlign = 0;
  std::uint32_t sampleRate = 0;
  std::uintmax_t at = 12;
  while (at + 8 <= riffEnd) {
    unsigned char chunk[8];
    // The position is absolute because reading a format chunk leaves the stream inside that chunk.
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) Refuse(path, "a chunk header cannot be read");
    const std::string id(reinterpret_cast<const char*>(chunk), 4);
    const std::uintmax_t size = U32(chunk + 4);
    if (at + 8 + size > riffEnd) Refuse(path, "the chunk '" + id + "' runs past the end of the file");
    if (id == "fmt ") {
      unsigned char format[16];
      if (size < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format))
        Refuse(path, "the format chunk is too short");
      channels = U16(format + 2);
      sampleRate = U32(format + 4);
      blockAlign = U16(format + 12);
      bitsPerSample = U16(format + 14);
      haveFormat = true;
      if (channels < 1 || channels > kMaxChannels)
        Refuse(path, std::to_string(channels) + " channels (1 to 8 are supported)");
      if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        Refuse(path, "a sample rate of " + std::to_string(sampleRate) + " Hz (1000 to 384000 are supported)");
      // The block size is the divisor below when the bits per sample are 0.
      if (blockAlign == 0) Refuse(path, "the format chunk gives no block size");
    } else if (id == "data") {
      if (!haveFormat) Refuse(path, "the data chunk comes before the format chunk");
      if (size == 0) Refuse(path, "the data chunk is empty");
      // Compressed formats give their bits per sample (4 for ADPCM); plain PCM fills whole blocks.
      const double frames = bitsPerSample > 0 ? static_cast<double>(size) * 8.0 / (bitsPerSample * channels)
                                              : static_cast<double>(size) / blockAlign;
      // For example, 10584000 bytes of 16-bit stereo at 44100 Hz are 2646000 frames, or 60
      // seconds.
      const double seconds = frames / sampleRate;
      if (seconds > kMaxSoundSeconds)
        Refuse(path, "it lasts " + std::to_string(static_cast<long long>(seconds)) +
                         " seconds (at most 600 are decoded)");
      return;
    }
    // Chunks are padded to an even length that their size omits: 5 bytes at offset 12 put the next
    // header at 26.
    at += 8 + size + (size & 1);
  }
  Refuse(path, haveFormat ? "there is no data chunk" : "there is no format chunk");
}

}  // namespace quarnel::audio
