#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::audio {
namespace {

// A mono 16-bit WAV of a constant level at the mixer's rate.
std::string wavBytes(float seconds, int16_t level) {
  const auto frames = static_cast<uint32_t>(seconds * kSampleRate);
  std::string out;
  auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(level));
  return out;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioTypes();
    h.WriteContent("Sounds/Beep.wav", wavBytes(0.5f, 8000));
    AudioWorld::Of(h.engine()).Install(h.engine());
    h.SetFrameDelta(0.1);
  }

  // An inactive object with a source holding the half-second beep.
  AudioSource& inactiveSource() {
    SceneObject& o = Objects::Create("Sound");
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = AudioWorld::Of(h.engine()).loadClip("Sounds/Beep");
    return s;
  }

  float peakOfNextBuffer() {
    std::vector<float> buffer(512 * kChannels);
    AudioWorld::Of(h.engine()).mixer().render(buffer);
    float p = 0;
    for (float s : buffer) p = std::max(p, std::fabs(s));
    return p;
  }

  testing::EngineHarness h;
};

TEST_F(AudioSourceTest, ActivationPlaysAtOnceUntilTheClipEnds) {
  AudioSource& s = inactiveSource();
  ASSERT_NE(s.clip, nullptr);
  EXPECT_FALSE(AudioWorld::Of(h.engine()).output()->hasDevice());
  EXPECT_FALSE(s.isPlaying());
  s.object().SetActive(true);
  EXPECT_TRUE(s.isPlaying());  // the same frame's clean-up must see it playing
  h.Step(4);                   // 0.4 s
  EXPECT_TRUE(s.isPlaying());
  h.Step(2);  // 0.6 s
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ClearingLoopWhilePlayingLetsThePassEnd) {
  AudioSource& s = inactiveSource();
  s.loop = true;
  s.object().SetActive(true);
  h.Step(12);  // 1.2 s: third pass
  EXPECT_TRUE(s.isPlaying());
  s.loop = false;
  h.Step(2);  // 1.4 s
  EXPECT_TRUE(s.isPlaying());
  h.Step(2);  // 1.6 s
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsAndReactivationStartsOver) {
  AudioSource& s = inactiveSource();
  s.object().SetActive(true);
  h.Step(3);
  s.object().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.object().SetActive(true);
  h.Step(4);  // a full 0.4 s into the new pass
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, MutedAtVolumeZeroThenUnmuted) {
  AudioSource& s = inactiveSource();
  s.loop = true;
  s.volume = 0;
  s.mute = true;
  s.object().SetActive(true);
  h.Step();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(peakOfNextBuffer(), 0.0f);
  s.mute = false;
  s.volume = 0.5f;
  h.Step();
  EXPECT_NEAR(peakOfNextBuffer(), 0.5f * 8000 / 32768.0f, 1e-3f);
}

TEST_F(AudioSourceTest, SourcesFromTemplatesAndMissingClips) {
  h.WriteContent("Test/Jingle.json", R"({"kind":"template","root":{"name":"Jingle","active":false,
      "components":[{"type":"AudioSource","fields":{"clip":"Sounds/Beep","volume":0.25,"loop":true}}]}})");
  SceneObject* o = Objects::Instantiate("Test/Jingle");
  ASSERT_NE(o, nullptr);
  auto* s = o->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  ASSERT_NE(s->clip, nullptr);
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());

  // A missing clip is reported and the source simply never plays.
  AudioSource& empty = inactiveSource();
  empty.clip = AudioWorld::Of(h.engine()).loadClip("Sounds/Nope");
  EXPECT_EQ(empty.clip, nullptr);
  empty.object().SetActive(true);
  EXPECT_FALSE(empty.isPlaying());
}

// A pool of sources copied while inactive, as a sound pool readies them at load: each joins the mixer when
// made, so the first time each plays grows nothing; one destroyed before it ever played leaves the mixer.
TEST_F(AudioSourceTest, SourcesMadeInactiveAreReadyBeforeTheirFirstPlay) {
  AudioSource& first = inactiveSource();
  std::vector<AudioSource*> pool{&first};
  for (int i = 0; i < 40; ++i)
    pool.push_back(Objects::Instantiate(first.object()).GetComponent<AudioSource>());
  Objects::Destroy(pool.back()->object());
  pool.pop_back();
  h.Step();

  const std::uint64_t before = testing::AllocationCount();
  for (AudioSource* s : pool) {
    s->object().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->object().SetActive(false);
  }
  EXPECT_EQ(testing::AllocationCount() - before, 0u);
  pool.back()->object().SetActive(true);
  h.Step();
  EXPECT_NEAR(peakOfNextBuffer(), 8000 / 32768.0f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerIsFoundWhileActive) {
  SceneObject& o = Objects::Create("__AudioListener");
  auto& l = o.AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::current(), &l);
  o.SetActive(false);
  EXPECT_EQ(AudioListener::current(), nullptr);
}

}  // namespace
}  // namespace quarnel::audio
