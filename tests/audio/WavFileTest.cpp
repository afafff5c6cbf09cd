/*
 * Builds WAV files in memory, some with headers that don't match their contents, and checks which
 * of them are accepted. Wav() turns a shape into bytes, the fixture writes them as a content file,
 * and the audio world loads it; a refusal shows as a null clip and logged errors. The ten-minute
 * file goes straight to the check instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/WavCheck.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::audio {
namespace {

// A PCM WAV; the size fields can be overridden to describe a file they do not match.
struct WavShape {
  std::uint32_t rate = 22050;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint32_t dataBytes = 2000;
  // Held in 64 bits so that -1 stays apart from any 32-bit size a header can carry, 0xfffffff0
  // included.
  std::int64_t riffSize = -1;  // -1: the true size
  std::int64_t dataSize = -1;  // -1: dataBytes
};

std::string Wav(const WavShape& w) {
  std::string out;
  auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  const std::uint16_t block = static_cast<std::uint16_t>(w.channels * w.bits / 8);
  out += "RIFF";
  // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
  // then the samples. The default 2000 gives 2036 in a file of 2044.
  u32(w.riffSize >= 0 ? static_cast<std::uint32_t>(w.riffSize) : 36 + w.dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(w.channels);
  u32(w.rate);
  u32(w.rate * block);
  u16(block);
  u16(w.bits);
  out += "data";
  u32(w.dataSize >= 0 ? static_cast<std::uint32_t>(w.dataSize) : w.dataBytes);
  out.append(w.dataBytes, '\x10');
  return out;
}

class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAudioTypes(); }
  AudioClip* Load(const std::string& bytes) {
    h.WriteContent("Sounds/Test.wav", bytes);
    return AudioWorld::Of(h.engine()).loadClip("Sounds/Test");
  }
  testing::EngineHarness h;
};

TEST_F(WavFileTest, UnsafeFilesAreRefusedWithAClearErrorBeforeDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // At 1000 one-byte frames a second, 660001 bytes last just over 660 s. The file without a data
  // chunk is cut to 36 bytes and states 28 (36 - 8), so its RIFF size still agrees with its
  // length.
  const Case cases[] = {
      {"one hertz", Wav({.rate = 1}), "a sample rate of 1 Hz"},
      {"too fast", Wav({.rate = 1000000}), "a sample rate of 1000000 Hz"},
      {"empty data chunk", Wav({.dataBytes = 0}), "the data chunk is empty"},
      {"no channels", Wav({.channels = 0}), "0 channels"},
      {"nine channels", Wav({.channels = 9, .bits = 8, .dataBytes = 900}), "9 channels"},
      {"data past the end", Wav({.riffSize = 36 + 2000, .dataSize = 1u << 30}), "runs past the end"},
      {"riff past the end", Wav({.riffSize = 0xfffffff0}), "cut short"},
      {"eleven minutes", Wav({.rate = 1000, .bits = 8, .dataBytes = 660001}), "at most 600"},
      {"not a wav", std::string("RIFX not a sound at all, only text"), "not a RIFF/WAVE file"},
      {"no data chunk", Wav({.riffSize = 28}).substr(0, 36), "no data chunk"},
  };
  for (const Case& c : cases) {
    // Each case loads the same path, so messages left from the one before could satisfy the checks
    // below.
    h.ClearLog();
    EXPECT_EQ(Load(c.bytes), nullptr) << c.name;
    EXPECT_TRUE(h.Logged(LogType::Error, "Sounds/Test")) << c.name;
    EXPECT_TRUE(h.Logged(LogType::Error, c.error)) << c.name;
  }
}

TEST_F(WavFileTest, SoundsAtTheLimitsPass) {
  // Ten minutes at 1 kHz passes the check (decoding it is left out: it is 200 MB of samples).
  h.WriteContent("Sounds/Longest.wav", Wav({.rate = 1000, .bits = 8, .dataBytes = 600000}));
  EXPECT_NO_THROW(CheckWavFile((h.contentDir() / "Sounds/Longest.wav").string()));

  const AudioClip* wide = Load(Wav({.channels = 8, .dataBytes = 8 * 2 * 441}));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->frames(), 882);  // 441 frames at 22050 Hz, resampled to 44100 Hz
}

}  // namespace
}  // namespace quarnel::audio
