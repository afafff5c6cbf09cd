/*
 * Checks how game state turns into sound requests, and how requests turn into playing sources.
 * CueTest runs cue systems alone in a bare Feature and reads the request entities they leave in
 * the audio context. The fixtures built on AudioFixture add the playback systems, so tests there
 * step whole frames and watch audio entities, their sources' loop flags and their removal. The
 * contexts are one shared instance, so what a test leaves there has to be cleared before the next.
 * The last test needs no systems: it checks the music and sound switches against the stored
 * preferences text.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "runtime/audio/AudioClearSystem.h"
#include "runtime/audio/AudioCueSystems.h"
#include "runtime/audio/AudioGlobalSystem.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/InitAudioSystem.h"
#include "runtime/audio/SaveAudioSwitchStore.h"
#include "runtime/audio/SetAudioBySettings.h"
#include "runtime/audio/SoundComposer.h"
#include "runtime/audio/SoundReceiver.h"
#include "tests/runtime-audio/AudioFixture.h"

namespace audio_test {
namespace {

// Sound requests made since the last call, by name.
std::vector<std::string> TakeRequests(AudioContext& audio) {
  std::vector<std::string> names;
  std::vector<AudioEntity*> buffer;
  for (AudioEntity* e : audio.GetGroup(AudioMatcher::SetSound()).GetEntities(buffer)) {
    names.push_back(e->setSound()->soundComponent);
    // The name is copied out before the entity goes. Destroying the request keeps the next call
    // from reporting it again.
    e->Destroy();
  }
  return names;
}

class CueTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The systems were built on the contexts, so they go first. Without the reset, this test's
    // entities would still be in the shared contexts when the next test starts.
    update.reset();
    contexts.Reset();
  }
  template <class T>
  void Add() {
    update->Add(std::make_shared<T>(contexts));
  }
  // One frame of the cue systems: Execute, then Cleanup, then the requests that are left. They are
  // consumed here, so a second pass with nothing new gives an empty list.
  std::vector<std::string> Pass() {
    update->Execute();
    update->Cleanup();
    return TakeRequests(*contexts.audio);
  }

  // Declared first so that it is built before the contexts are fetched and destroyed after the
  // other members.
  quarnel::testing::EngineHarness h;
  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<Feature> update = std::make_unique<Feature>("Update");
};

using Names = std::vector<std::string>;

TEST_F(CueTest, ShotUsesTheCurrentEntryThenARandomOne) {
  Add<AudioShotSystem>();
  GameEntity* weapon = contexts.game->CreateEntity();
  weapon->AddSoundShot(std::make_shared<std::vector<std::string>>(Names{"Shot", "ShotHeavy", "ShotEnergy"}),
                       0);
  weapon->isCharacterShoot(true);
  EXPECT_EQ(Pass(), Names{"Shot"});
  for (int i = 0; i < 20; ++i) {
    // Read before the pass, since the pass plays this entry and then picks another at random. If
    // it is 2, the next request must be "ShotEnergy". The pick can't be predicted, so 20 rounds
    // check its range and that it is honoured.
    const int next = weapon->soundShot()->currentAudio;
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 3);
    weapon->isCharacterShoot(false);
    // A melee attack must cue the sound just as a shot does. The flag is dropped at the end of the
    // round so that the next round sets it anew.
    weapon->isMeleeAnimAttack(true);
    EXPECT_EQ(Pass(), Names{(*weapon->soundShot()->shotAudio)[next]});
    weapon->isMeleeAnimAttack(false);
  }
}

TEST_F(CueTest, SkillCuesSoundOncePerPass) {
  Add<AudioSkillSystem>();
  Add<AudioSkillReady>();
  // Three entities use a skill in the same pass, yet a single "Skill" is expected.
  for (int i = 0; i < 3; ++i) contexts.game->CreateEntity()->isUseSkill(true);
  EXPECT_EQ(Pass(), Names{"Skill"});

  GameEntity* player = contexts.game->CreateEntity();
  player->AddSkillCooldown(10, 5);
  // The test never clears the three skill flags, so this also shows that a use sounds in one pass
  // only. The cooldown, at 10 and 5, isn't full yet; it becomes so when both values are 10.
  EXPECT_EQ(Pass(), Names{});
  player->ReplaceSkillCooldown(10, 10);
  EXPECT_EQ(Pass(), Names{"SkillReady"});
  EXPECT_EQ(Pass(), Names{}) << "a full cooldown is left alone, so it sounds once";
}

TEST_F(CueTest, HitSoundNamesWhoTakesTheDamage) {
  Add<EnemyHitAudioSystem>();
  GameEntity* player = contexts.game->CreateEntity();
  player->isPlayer(true);
  GameEntity* enemy = contexts.game->CreateEntity();
  // The damage sits on an entity of its own that points at its target, and the player flag on that
  // target decides the name. The enemy is simply an entity without the flag.
  contexts.game->CreateEntity()->AddSetDamage(player, 5);
  contexts.game->CreateEntity()->AddSetDamage(enemy, 5);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Pass(), (Names{"DamagePlayer", "DamageEnemy"}));
}

// The low-health loop, played for real: the cue system with the playback systems.
class LowHpTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Add<AudioSystem>(contexts, services);
    Add<AudioClearSystem>(contexts);
    Add<InitAudioSystem>(contexts, store);
    Add<SetAudioBySettings>(contexts);
    // Kept so that a test can call TearDown on the cue system itself.
    lowHp = Add<AudioLowHp>(contexts);
    Start();
    player = contexts.game->CreateEntity();
    player->isPlayer(true);
    player->AddHealth(100, 100);
    // One frame at full health, so each test starts from a player the systems have already seen.
    h.Step();
  }
  // Lists every entity with an Audio component without looking at the loop flag, so a sound that
  // is playing out its last pass still counts until its entity is gone.
  std::vector<AudioEntity*> Loops() {
    std::vector<AudioEntity*> out;
    std::vector<AudioEntity*> buffer;
    for (AudioEntity* e : contexts.audio->GetGroup(AudioMatcher::Audio()).GetEntities(buffer))
      out.push_back(e);
    return out;
  }
  // The cue runs after the playback in this tree, so its request plays from the next frame.
  void SetHealth(float value) {
    player->ReplaceHealth(value, 100);
    h.Step(2);
  }

  FakeSwitchStore store;
  std::shared_ptr<AudioLowHp> lowHp;
  GameEntity* player = nullptr;
};

TEST_F(LowHpTest, StartsOneLoopBelowAQuarterAndEndsItAbove) {
  SetHealth(25);
  EXPECT_TRUE(Loops().empty()) << "exactly a quarter changes nothing";
  // Three changes below the quarter must leave one loop: 20 starts it, while 10 and 24 find it
  // already running.
  SetHealth(20);
  SetHealth(10);
  SetHealth(24);
  ASSERT_EQ(Loops().size(), 1u);
  AudioEntity* loop = Loops().front();
  // Held apart from its entity, which is gone by the last check, while the pooled source can still
  // be asked.
  quarnel::audio::AudioSource* source = loop->audio()->source;
  EXPECT_TRUE(source->loop);
  SetHealth(25);
  EXPECT_TRUE(source->loop) << "exactly a quarter does not stop it either";
  SetHealth(60);
  EXPECT_FALSE(source->loop) << "the clip finishes its current pass";
  // Enough frames for the clip to reach its end now that it no longer loops.
  h.Step(12);
  EXPECT_TRUE(Loops().empty());
  EXPECT_FALSE(source->object().activeSelf()) << "its source is back in the pool";
}

TEST_F(LowHpTest, TearDownLetsTheHeldLoopEnd) {
  SetHealth(10);
  ASSERT_EQ(Loops().size(), 1u);
  quarnel::audio::AudioSource* source = Loops().front()->audio()->source;
  // No step follows, so TearDown must clear the flag itself and not leave it to a later frame.
  lowHp->TearDown();
  EXPECT_FALSE(source->loop);
}

TEST_F(LowHpTest, AnEndedLoopIsStartedAgainWhenHealthFallsAgain) {
  SetHealth(10);
  ASSERT_EQ(Loops().size(), 1u);
  Loops().front()->isDestroyEntity(true);  // ended by someone else
  h.Step();
  ASSERT_TRUE(Loops().empty());
  // Health goes from 10 to 9 without crossing the quarter, so the cue has to notice that the loop
  // it held is gone; remembering only that it had started one would leave silence.
  SetHealth(9);
  EXPECT_EQ(Loops().size(), 1u);
}

class SceneSoundTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Add<AudioSystem>(contexts, services);
    Add<AudioClearSystem>(contexts);
    Add<InitAudioSystem>(contexts, store);
    Add<SetAudioBySettings>(contexts);
    Add<AudioGlobalSystem>(contexts);
    Start();
  }
  FakeSwitchStore store;
};

TEST_F(SceneSoundTest, ReceiverPlaysOnlyClipsWeighingMoreThanHalf) {
  auto& receiver = quarnel::Objects::Create("Model").AddComponent<SoundReceiver>();
  quarnel::AnimationEvent event{"ReceiveSound", "Swing", 0, 0.5f};
  // No frame is stepped between the call and TakeRequests, so the playback systems can't take the
  // request first. A weight of exactly 0.5 gives nothing, 0.51 is enough.
  receiver.ReceiveSound(event);
  EXPECT_TRUE(TakeRequests(*contexts.audio).empty());
  event.weight = 0.51f;
  receiver.ReceiveSound(event);
  EXPECT_EQ(TakeRequests(*contexts.audio), std::vector<std::string>{"Swing"});
  receiver.ReceiveStrSound("Step");
  EXPECT_EQ(TakeRequests(*contexts.audio), std::vector<std::string>{"Step"});
}

TEST_F(SceneSoundTest, ListenerFollowsTheListeningPoint) {
  h.Step();
  quarnel::SceneObject* listener = quarnel::Objects::Find("__AudioListener");
  ASSERT_NE(listener, nullptr);
  auto& point = quarnel::Objects::Create("Point");
  point.transform().SetPosition({3, 1, 7});
  contexts.game->CreateEntity()->AddAudioPoint(&point.transform());
  h.Step();
  EXPECT_FLOAT_EQ(listener->transform().position().x, 3);
  EXPECT_FLOAT_EQ(listener->transform().position().z, 7);
}

TEST_F(SceneSoundTest, ComposerSourceMustSitOnAChildOfTheView) {
  h.WriteContent("Test/OwnSound.json", R"({"kind":"template","root":{"name":"View","components":[
      {"type":"SoundComposer","fields":{"currentSource":"Speaker#AudioSource"}}],
      "children":[{"name":"Speaker","components":[{"type":"AudioSource","fields":{"clip":"Sounds/LowHp","loop":true,"volume":0.5}}]}]}})");
  // Here nothing stands before the "#", so the reference means the AudioSource on the view's own
  // root; "Speaker#AudioSource" above names one on a child.
  h.WriteContent("Test/RootSound.json", R"({"kind":"template","root":{"name":"View","components":[
      {"type":"AudioSource","fields":{"clip":"Sounds/LowHp"}},
      {"type":"SoundComposer","fields":{"currentSource":"#AudioSource"}}]}})");
  GameEntity* entity = contexts.game->CreateEntity();

  quarnel::SceneObject* root = quarnel::Objects::Instantiate("Test/RootSound");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(h.Logged(quarnel::LogType::Error, "put it on a child"));
  // The error was logged on instantiation; starting the composer afterwards must still make no
  // audio entity.
  root->GetComponent<SoundComposer>()->InitComposer(entity);
  EXPECT_EQ(contexts.audio->GetGroup(AudioMatcher::Audio()).count(), 0u);

  quarnel::SceneObject* view = quarnel::Objects::Instantiate("Test/OwnSound");
  auto* composer = view->GetComponent<SoundComposer>();
  composer->InitComposer(entity);
  std::vector<AudioEntity*> sounds;
  contexts.audio->GetGroup(AudioMatcher::Audio()).GetEntities(sounds);
  ASSERT_EQ(sounds.size(), 1u);
  // A handle can be asked later whether the entity is alive; the raw pointer can't tell once the
  // entity has been destroyed.
  const quarnel::ecs::EntityHandle<AudioEntity> sound(sounds[0]);
  EXPECT_TRUE(sounds[0]->isSound());
  EXPECT_FLOAT_EQ(sounds[0]->audio()->volume, 0.5f);
  h.Step(3);
  EXPECT_TRUE(sound.alive()) << "a looping source that plays keeps its sound";
  composer->DestroyComposer(entity);
  h.Step();
  EXPECT_FALSE(sound.alive());
  EXPECT_TRUE(view->activeSelf()) << "the view itself stays on";
}

TEST_F(SceneSoundTest, DestroyedViewLeavesNoSoundPointingAtItsSource) {
  h.WriteContent("Test/OwnSound.json", R"({"kind":"template","root":{"name":"View","components":[
      {"type":"SoundComposer","fields":{"currentSource":"Speaker#AudioSource"}}],
      "children":[{"name":"Speaker","components":[{"type":"AudioSource","fields":{"clip":"Sounds/LowHp","loop":true}}]}]}})");
  quarnel::SceneObject* view = quarnel::Objects::Instantiate("Test/OwnSound");
  view->GetComponent<SoundComposer>()->InitComposer(contexts.game->CreateEntity());
  // The view goes without DestroyComposer being called, so the sound has to end by itself;
  // otherwise its entity would keep a pointer to a destroyed source.
  quarnel::Objects::Destroy(*view);
  h.Step(2);
  EXPECT_EQ(contexts.audio->GetGroup(AudioMatcher::Audio()).count(), 0u);
}

TEST(SaveAudioSwitchStoreTest, SwitchesLiveInTheSavedSettingsRecord) {
  quarnel::testing::EngineHarness h;
  h.engine().preferences().SetString("SaveController+PlayerSettings+Settings",
                                     R"({"musicOn":false,"soundOn":true,"dynamicControlls":0})");
  SaveAudioSwitchStore& store = SaveAudioSwitchStore::shared();
  EXPECT_FALSE(store.musicOn());
  EXPECT_TRUE(store.soundOn());
  // Both switches are flipped from their loaded values, so a swapped or unsaved one would show.
  store.SetSwitches(true, false);
  store.Save();
  // Reads the raw record instead of asking the store, which could answer from memory without
  // having saved.
  const std::string text = h.engine().preferences().GetString("SaveController+PlayerSettings+Settings");
  EXPECT_NE(text.find("\"musicOn\":true"), std::string::npos) << text;
  EXPECT_NE(text.find("\"soundOn\":false"), std::string::npos) << text;
}

}  // namespace
}  // namespace audio_test
