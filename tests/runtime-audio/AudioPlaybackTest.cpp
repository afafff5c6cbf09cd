/*
 * Checks sound effects, the source pool, the volume switches and music fades by stepping real
 * audio systems over the shipped content. Each test creates request entities, steps frames of 0.1
 * s and then reads the source that the entity was given. A finished or destroyed entity gives its
 * source back to the pool by making the source's object inactive, so tests keep the source pointer
 * and watch the entity through a handle. Switch changes go in through the audio settings and come
 * out in the fake store.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/generated/Audio/Audio.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "platform/core/Time.h"
#include "runtime/audio/AudioClearSystem.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/InitAudioSystem.h"
#include "runtime/audio/SCRAudio.h"
#include "runtime/audio/SetAudioBySettings.h"
#include "runtime/audio/SetAudioMusicSystem.h"
#include "runtime/audio/SoundPool.h"
#include "tests/runtime-audio/AudioFixture.h"

namespace audio_test {
namespace {

using quarnel::audio::AudioSource;

class AudioPlaybackTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Add<AudioSystem>(contexts, services);
    Add<AudioClearSystem>(contexts);
    Add<InitAudioSystem>(contexts, store);
    Add<SetAudioBySettings>(contexts);
    Add<SetAudioMusicSystem>(contexts);
    Start();
  }

  // Expected volumes are read from the configuration, so retuning a cue does not break the tests.
  float Vol(const std::string& name) { return SCRAudio::Instance().GetAudio(name).vol; }

  // Destroyed before the base class members, but TearDown has by then dropped the tree with the
  // system that was given this store.
  FakeSwitchStore store;
};

TEST_F(AudioPlaybackTest, ShippedConfigurationHoldsEveryCueWithItsClip) {
  const SCRAudio& config = SCRAudio::Instance();
  for (const char* name : {"Click", "Open", "Skill", "SkillReady", "LowHp", "DamagePlayer", "DamageEnemy",
                           "FightMusic", "Shot", "Swing"}) {
    const AudioComp& entry = config.GetAudio(name);
    EXPECT_EQ(entry.idName, name);
    EXPECT_NE(entry.clip, nullptr) << name;
    EXPECT_GT(entry.vol, 0.0f) << name;
  }
  // An unknown name gives an entry without a clip instead of failing, so callers test the clip.
  EXPECT_EQ(config.GetAudio("click").clip, nullptr) << "names are case-sensitive";
  EXPECT_EQ(config.GetAudio("").clip, nullptr) << "the empty name only stops the music";
  EXPECT_FALSE(h.Logged(quarnel::LogType::Error, ""));
}

TEST_F(AudioPlaybackTest, EffectPlaysOnPooledSourceAndReturnsItWhenDone) {
  AudioEntity* open = Request("Open");
  h.Step();
  ASSERT_TRUE(open->hasAudio());
  // Taken now because the entity will be gone when the clip ends, while the source stays in the
  // pool.
  AudioSource* source = open->audio()->source;
  EXPECT_TRUE(open->isSound());
  EXPECT_TRUE(source->object().activeSelf());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, Vol("Open"));
  EXPECT_FALSE(source->mute);

  // The entity pointer must not be followed after its destruction; the handle can still be asked
  // whether it lives.
  const quarnel::ecs::EntityHandle<AudioEntity> handle(open);
  h.Step(3);  // the 0.18 s clip ends
  EXPECT_FALSE(handle.alive());
  EXPECT_FALSE(source->object().activeSelf());
}

// The request's volume scales the entry's from the first frame the effect plays.
TEST_F(AudioPlaybackTest, AnEffectPlaysAtTheRequestsShareOfItsEntrysVolume) {
  for (const float volume : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(volume);
    AudioEntity* click = contexts.audio->CreateEntity();
    click->AddSetSound("Click", volume, 1, false, false, true);
    h.Step();
    ASSERT_TRUE(click->hasAudio());
    EXPECT_FLOAT_EQ(click->audio()->source->volume, volume * Vol("Click"));
    // Three seconds let the clip finish, so the next volume starts with its source free again.
    h.Step(30);  // the clip ends and frees its source
  }
}

TEST_F(AudioPlaybackTest, UnknownNameEndsInTheSameFrame) {
  const quarnel::ecs::EntityHandle<AudioEntity> handle(Request("NoSuchSound"));
  h.Step();
  EXPECT_FALSE(handle.alive());
  // A name without a clip must not leave a pool source taken.
  for (AudioSource* s : SoundPool::Instance().allSources) EXPECT_FALSE(s->object().activeSelf());
}

TEST_F(AudioPlaybackTest, PoolGrowsWhenEverySourceIsBusyAndReusesTheCopy) {
  const std::size_t initial = SoundPool::Instance().allSources.size();
  ASSERT_GE(initial, 1u);
  std::vector<AudioEntity*> loops;
  // The bound is inclusive to ask for one sound more than there are sources: 10 sources would get
  // 11 requests. They loop, so none ends and frees a source early.
  for (std::size_t i = 0; i <= initial; ++i) loops.push_back(Request("LowHp", true));
  h.Step();
  // A set drops repeats, so its size equals the number of requests only if no two share a source.
  std::set<AudioSource*> used;
  for (AudioEntity* e : loops) used.insert(e->audio()->source);
  EXPECT_EQ(used.size(), initial + 1);
  ASSERT_EQ(SoundPool::Instance().allSources.size(), initial + 1);
  // New sources are appended, which makes the last one the copy.
  AudioSource* copy = SoundPool::Instance().allSources.back();
  EXPECT_EQ(copy->object().parent(), SoundPool::Instance().allSources.front()->object().parent());
  EXPECT_TRUE(copy->isPlaying());

  // The mark alone ends nothing; the runner destroys the marked entities late in the next frame.
  for (AudioEntity* e : loops) e->isDestroyEntity(true);
  h.Step();
  for (AudioSource* s : SoundPool::Instance().allSources) EXPECT_FALSE(s->object().activeSelf());
  AudioEntity* next = Request("Click");
  h.Step();
  // With every source free again the first in the list is chosen, not the newest copy.
  EXPECT_EQ(next->audio()->source, SoundPool::Instance().allSources.front());
  EXPECT_EQ(SoundPool::Instance().allSources.size(), initial + 1) << "the pool never shrinks or regrows";
}

TEST_F(AudioPlaybackTest, TheShippedPoolHoldsItsReadySourcesBeforeTheFirstSound) {
  SoundPool& pool = SoundPool::Instance();
  ASSERT_GT(pool.readySources, 8) << "more than the template's own sources";
  // The check above has already ruled out a negative count, which this cast would turn into a huge
  // one.
  const auto ready = static_cast<std::size_t>(pool.readySources);
  EXPECT_EQ(pool.allSources.size(), ready);
  std::vector<AudioEntity*> loops;
  // Exactly as many looping sounds as ready sources, the largest number that needs no copy.
  for (std::size_t i = 0; i < ready; ++i) loops.push_back(Request("LowHp", true));
  h.Step();
  std::set<AudioSource*> used;
  for (AudioEntity* e : loops) used.insert(e->audio()->source);
  EXPECT_EQ(used.size(), ready);
  EXPECT_EQ(pool.allSources.size(), ready) << "as many sounds at once as ready sources make no new one";
}

TEST_F(AudioPlaybackTest, SwitchesSetVolumesAndAReusedSourceIsUnmutedAgain) {
  // The first value is the music volume, the second the sound volume.
  contexts.audio->ReplaceAudioSettings(1, 0);  // sound off
  AudioEntity* muted = Request("Click");
  h.Step();
  AudioSource* source = muted->audio()->source;
  EXPECT_TRUE(source->mute);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  EXPECT_FALSE(store.sound) << "the switch reaches the settings record";
  // A muted effect still runs to its end and returns its source.
  h.Step(3);
  ASSERT_FALSE(source->object().activeSelf());

  contexts.audio->ReplaceAudioSettings(1, 1);
  AudioEntity* heard = Request("Click");
  h.Step();
  // This has to stop the test on failure: a different source would never have been muted, and the
  // checks below would prove nothing.
  ASSERT_EQ(heard->audio()->source, source) << "the same pooled source is reused";
  EXPECT_FALSE(source->mute);
  EXPECT_FLOAT_EQ(source->volume, Vol("Click"));
}

TEST_F(AudioPlaybackTest, SwitchingOffDuringALoopSilencesItAtOnce) {
  AudioEntity* loop = Request("LowHp", true);
  h.Step();
  AudioSource* source = loop->audio()->source;
  EXPECT_FLOAT_EQ(source->volume, Vol("LowHp"));
  // The loop already holds its source, so the new setting has to reach sounds in progress and not
  // just new requests.
  contexts.audio->ReplaceAudioSettings(1, 0);
  h.Step();
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  contexts.audio->ReplaceAudioSettings(1, 1);
  h.Step();
  EXPECT_FLOAT_EQ(source->volume, Vol("LowHp"));
  EXPECT_FALSE(source->mute);
}

TEST_F(AudioPlaybackTest, InitialisationTakesTheSavedSwitchesAndSaves) {
  // SetUp initialised with both switches on.
  EXPECT_FLOAT_EQ(contexts.audio->audioSettings()->volumeMusic, 1.0f);
  EXPECT_FLOAT_EQ(contexts.audio->audioSettings()->volumeSound, 1.0f);
  // The one save comes from the initialisation in SetUp, since no test step has run yet.
  EXPECT_EQ(store.saves, 1);
  contexts.audio->ReplaceAudioSettings(0, 1);
  h.Step();
  EXPECT_FALSE(store.music);
  EXPECT_TRUE(store.sound);
}

class MusicTest : public AudioPlaybackTest {
 protected:
  void TearDown() override {
    // The time scale is global. Resetting it here also covers a test that stops at a failed
    // assertion while paused.
    quarnel::Time::SetTimeScale(1);
    AudioPlaybackTest::TearDown();
  }
  // The fade runs from 0 to 1 apart from the source's volume; at 1 with the music on, the source
  // plays at its entry's volume.
  float Fade(AudioEntity* e) { return e->audio()->currentSoundVol; }
};

TEST_F(MusicTest, FadesInOnGameTimeAndOutOverFiveRealSecondsWhilePaused) {
  AudioEntity* fight = Request("FightMusic", true, false);
  h.Step();
  ASSERT_TRUE(fight->hasAudio());
  EXPECT_FALSE(fight->isSound());
  EXPECT_FALSE(fight->isInit()) << "a track with a clip starts its fade-in";
  h.Step(3);  // 0.3 s of game time: a fade of 0.5 s is still running
  EXPECT_GT(Fade(fight), 0.0f);
  EXPECT_LT(Fade(fight), 1.0f);
  h.Step(3);  // 0.6 s
  EXPECT_FLOAT_EQ(Fade(fight), 1.0f);
  AudioSource* source = fight->audio()->source;
  EXPECT_FLOAT_EQ(source->volume, Vol("FightMusic"));

  quarnel::Time::SetTimeScale(0);  // paused: the fade-out still runs on real time
  const quarnel::ecs::EntityHandle<AudioEntity> handle(fight);
  // A music request with an empty name makes the current track fade out without starting another.
  const quarnel::ecs::EntityHandle<AudioEntity> stop(Request("", true, false));
  // 2.6 s, about half of the 5 s fade, so both the fade and the volume must lie strictly between
  // their ends.
  h.Step(26);
  ASSERT_TRUE(handle.alive());
  EXPECT_LT(Fade(fight), 1.0f);
  EXPECT_GT(Fade(fight), 0.0f);
  EXPECT_LT(source->volume, Vol("FightMusic")) << "the volume rule follows the fade";
  EXPECT_GT(source->volume, 0.0f);
  EXPECT_FALSE(stop.alive()) << "the empty name plays nothing";
  h.Step(21);  // 4.7 s of real time: a fade of 5 s is still running
  ASSERT_TRUE(handle.alive());
  EXPECT_GT(Fade(fight), 0.0f);
  h.Step(5);  // 5.2 s
  EXPECT_FALSE(handle.alive());
  EXPECT_FALSE(source->object().activeSelf());
}

TEST_F(MusicTest, MusicStartedWithTheSwitchOffIsMutedAndSilent) {
  contexts.audio->ReplaceAudioSettings(0, 1);
  AudioEntity* fight = Request("FightMusic", true, false);
  // 0.8 s is longer than the 0.5 s fade-in, so the silence comes from the switch and not from a
  // fade that has barely begun.
  h.Step(8);
  EXPECT_TRUE(fight->audio()->source->mute);
  EXPECT_FLOAT_EQ(fight->audio()->source->volume, 0.0f);
}

TEST_F(MusicTest, TwoRequestsInOnePassTakeTheDoubleCrossFadePath) {
  // Both requests are made before a step, so one pass collects them together.
  AudioEntity* first = Request("FightMusic", true, false);
  AudioEntity* second = Request("FightMusic", true, false);
  h.Step();
  EXPECT_FALSE(first->isInit()) << "the first collected is the new track";
  EXPECT_TRUE(second->isInit()) << "the second fades out like an old track and keeps Init";
  h.Step();
  EXPECT_FALSE(second->isInit()) << "collected again by its fade, it is the next pass's new track";
  const quarnel::ecs::EntityHandle<AudioEntity> a(first), b(second);
  // 5.1 s outlasts the 5 s fade-out. The second track began fading in the first step and the first
  // track in the second step, so both are over by now.
  h.Step(51);
  EXPECT_FALSE(a.alive()) << "the first track was faded out by the second";
  EXPECT_FALSE(b.alive()) << "the second keeps its first fade-out";
  EXPECT_FALSE(h.Logged(quarnel::LogType::Error, ""));
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, ""));
}

TEST_F(MusicTest, FadeOfAnEntityEndedMidwayStopsWritingToIt) {
  AudioEntity* fight = Request("FightMusic", true, false);
  h.Step(2);
  // Starts the fade-out that the test then cuts short.
  Request("", true, false);
  h.Step(3);
  AudioSource* source = fight->audio()->source;
  // The volume 0.3 s into the fade-out. Any later fade step would lower it further.
  const float before = source->volume;
  fight->isDestroyEntity(true);
  // 6 s is more than the whole fade-out, so a fade that was still running would have shown itself.
  h.Step(60);
  EXPECT_FLOAT_EQ(source->volume, before) << "no fade step after the entity was ended";
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, ""));
}

}  // namespace
}  // namespace audio_test
