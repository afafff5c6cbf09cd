#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Error.h"

namespace quarnel::audio {
namespace {

// A clip of the given length holding a constant level on both channels.
const AudioClip* constantClip(float seconds, float level = 0.5f) {
  static std::vector<std::unique_ptr<AudioClip>> clips;  // live for the whole test run
  clips.push_back(std::make_unique<AudioClip>(
      "test", std::vector<float>(static_cast<size_t>(seconds * kSampleRate) * kChannels, level)));
  return clips.back().get();
}

float peak(const std::vector<float>& buffer) {
  float p = 0;
  for (float s : buffer) p = std::max(p, std::fabs(s));
  return p;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { mixer.add(&voice); }
  void TearDown() override { mixer.remove(&voice); }
  Mixer mixer;
  Voice voice;
};

TEST_F(MixerTest, PlayingFromStartUntilTheClipEnds) {
  voice.clip = constantClip(0.5f);
  mixer.play(voice);
  EXPECT_TRUE(mixer.isPlaying(voice));  // at once, before any time passes
  mixer.advance(0.49);
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.advance(0.02);
  EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(MixerTest, NoClipNeverPlays) {
  mixer.play(voice);
  EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(MixerTest, ClearingLoopLetsTheCurrentPassFinish) {
  voice.clip = constantClip(0.5f);
  voice.loop = true;
  mixer.play(voice);
  mixer.advance(1.2);  // into the third pass
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.edit(voice, [](Voice& v) { v.loop = false; });
  mixer.advance(0.25);  // 1.45 s: still inside the third pass
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.advance(0.1);  // 1.55 s: the pass ended
  EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(MixerTest, MutedOrSilentVoicesKeepTimeAndSoundWhenUnmuted) {
  voice.clip = constantClip(1.0f, 0.5f);
  voice.volume = 0;
  voice.mute = true;
  mixer.play(voice);
  std::vector<float> buffer(1024 * kChannels);
  mixer.render(buffer);
  EXPECT_EQ(peak(buffer), 0.0f);
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.edit(voice, [](Voice& v) {
    v.mute = false;
    v.volume = 0.5f;
  });
  mixer.render(buffer);
  EXPECT_FLOAT_EQ(peak(buffer), 0.25f);
  EXPECT_EQ(voice.soundPosition, 2048);
}

// A device renders on its own thread at its own pace: what the game sees (whether a voice still plays)
// follows the game's clock alone, and the device's sound stops once the game's view ended.
TEST_F(MixerTest, TheDevicesRenderingNeverEndsAVoiceForTheGame) {
  voice.clip = constantClip(0.01f, 0.5f);  // 441 frames
  mixer.play(voice);
  std::vector<float> buffer(1024 * kChannels);
  mixer.render(buffer);  // the device played it through
  EXPECT_FALSE(voice.sounding);
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.advance(0.011);
  EXPECT_FALSE(mixer.isPlaying(voice));

  voice.loop = true;
  mixer.play(voice);
  mixer.advance(0.005);
  mixer.edit(voice, [](Voice& v) { v.loop = false; });
  mixer.advance(0.006);  // the game's view ended before the device got to it
  EXPECT_FALSE(mixer.isPlaying(voice));
  mixer.render(buffer);
  EXPECT_EQ(peak(buffer), 0.0f);
}

TEST_F(MixerTest, VoicesAddUpAndLoopAcrossABuffer) {
  Voice other;
  other.clip = constantClip(0.001f, 0.25f);  // 44 frames
  other.loop = true;
  mixer.add(&other);
  voice.clip = constantClip(1.0f, 0.5f);
  mixer.play(voice);
  mixer.play(other);
  std::vector<float> buffer(256 * kChannels);
  mixer.render(buffer);
  EXPECT_FLOAT_EQ(buffer[0], 0.75f);
  EXPECT_FLOAT_EQ(buffer.back(), 0.75f);  // the short loop wrapped several times
  mixer.remove(&other);
}

// A mono 8-bit WAV at 22050 Hz is converted to the mixer's stereo float at 44100 Hz.
TEST(AudioClip, LoadsAndConvertsWav) {
  auto path = std::filesystem::temp_directory_path() / "quarnel_clip_test.wav";
  {
    std::vector<uint8_t> data(11025, 200);  // 0.5 s
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + static_cast<uint32_t>(data.size()));
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050);
    u16(1);
    u16(8);
    std::fwrite("data", 1, 4, f);
    u32(static_cast<uint32_t>(data.size()));
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  auto clip = AudioClip::LoadWav(path.string());
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  float mid = clip->samples()[clip->samples().size() / 2];
  EXPECT_NEAR(mid, (200 - 128) / 128.0f, 0.02f);
  std::filesystem::remove(path);
}

TEST(AudioClip, MissingFileIsAClearError) {
  EXPECT_THROW(AudioClip::LoadWav("/nonexistent/Sounds/Click.wav"), Error);
}

// Tests run with SDL_AUDIODRIVER=dummy: no device is opened and frame time drives playback.
TEST(AudioOutput, DummyDriverRunsSilentlyOnFrameTime) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  Mixer mixer;
  Voice voice;
  voice.clip = constantClip(0.1f);
  mixer.add(&voice);
  AudioOutput output(mixer);
  EXPECT_FALSE(output.hasDevice());
  mixer.play(voice);
  for (int i = 0; i < 5; ++i) output.update(1.0 / 60);
  EXPECT_TRUE(mixer.isPlaying(voice));
  for (int i = 0; i < 2; ++i) output.update(1.0 / 60);
  EXPECT_FALSE(mixer.isPlaying(voice));
  mixer.remove(&voice);
}

}  // namespace
}  // namespace quarnel::audio
