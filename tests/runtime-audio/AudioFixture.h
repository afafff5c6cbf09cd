/*
 * Runs audio systems against the shipped sound content in a headless engine that tests advance
 * frame by frame. SetUp loads the content and installs the audio world. A derived fixture then
 * fills the tree through Add and calls Start, which initialises it and hands it to a TreeRunner.
 * From then on, requests made with Request are entities in the shared contexts, handled by the
 * tree while the harness steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/audio/AudioSwitchStore.h"
#include "runtime/audio/RegisterAudioRuntimeTypes.h"
#include "runtime/core/Services.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace audio_test {

using quarnel::testing::ReadSourceFile;
using quarnel::testing::SourceDir;

// Runs a tree as the global controller does: execute in the frame's update, clean up late, then the
// end-of-frame removal of marked Audio entities.
class TreeRunner : public quarnel::Behaviour {
 public:
  // Neither pointer is owned or checked. Start sets both before the first frame, and the fixture
  // keeps the tree alive.
  Feature* tree = nullptr;
  AudioContext* audio = nullptr;

 protected:
  void Update() override { tree->Execute(); }
  void LateUpdate() override {
    tree->Cleanup();
    // The marked entities are copied out first, because destroying one takes it out of the group
    // being read.
    std::vector<AudioEntity*> marked;
    audio->GetGroup(AudioMatcher::DestroyEntity()).GetEntities(marked);
    for (AudioEntity* e : marked) e->Destroy();
  }
};

class FakeSwitchStore : public AudioSwitchStore {
 public:
  bool music = true, sound = true;
  int saves = 0;
  bool musicOn() const override { return music; }
  bool soundOn() const override { return sound; }
  void SetSwitches(bool m, bool s) override {
    music = m;
    sound = s;
  }
  void Save() override { ++saves; }
};

// The shipped audio content in a headless engine, with a tree that the test fills.
class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() : h(Options()) {}

  static quarnel::testing::HarnessOptions Options() {
    quarnel::testing::HarnessOptions o;
    // Ten frames make one second, so h.Step(3) stands for 0.3 s in the tests.
    o.frameDelta = 0.1;
    return o;
  }

  void SetUp() override {
    quarnel::audio::RegisterAudioTypes();
    RegisterAudioRuntimeTypes();
    h.WriteContent("Configs/CNFAudio.json", ReadSourceFile("content/Configs/CNFAudio.json"));
    h.WriteContent("SoundPool.json", ReadSourceFile("content/SoundPool.json"));
    // ReadSourceFile takes paths relative to the source directory, so the path is rebuilt from the
    // file name.
    for (const auto& file : std::filesystem::directory_iterator(SourceDir() / "content/Sounds")) {
      h.WriteContent("Sounds/" + file.path().filename().string(),
                     ReadSourceFile(std::filesystem::path("content/Sounds") / file.path().filename()));
    }
    quarnel::audio::AudioWorld::Of(h.engine()).Install(h.engine());
    services.engine = &h.engine();
  }

  void TearDown() override {
    // The systems go before the contexts they work on. The contexts are shared by the whole
    // process, so without the reset entities would leak into the next test.
    tree.reset();
    contexts.Reset();
  }

  template <class T, class... Args>
  std::shared_ptr<T> Add(Args&&... args) {
    auto system = std::make_shared<T>(std::forward<Args>(args)...);
    tree->Add(system);
    return system;
  }

  // Initialises the tree and lets the runner drive it from the next frame on.
  void Start() {
    // Systems must be added before this call to take part in the initialisation.
    tree->Initialize();
    auto& runner = quarnel::Objects::Create("Runner").AddComponent<TreeRunner>();
    runner.tree = tree.get();
    runner.audio = contexts.audio;
  }

  // Passing false for sound asks for music. Nothing plays until the next step runs the tree.
  AudioEntity* Request(const std::string& name, bool loop = false, bool sound = true) {
    AudioEntity* e = contexts.audio->CreateEntity();
    e->AddSetSound(name, 1, 1, false, loop, sound);
    return e;
  }

  // Declared first and so destroyed last, after the tree and the services that point at the
  // engine.
  quarnel::testing::EngineHarness h;
  Contexts& contexts = Contexts::sharedInstance();
  Services services;  // only the engine
  std::unique_ptr<Feature> tree = std::make_unique<Feature>("Global");
};

}  // namespace audio_test
