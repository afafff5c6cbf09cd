/*
 * Tests the settings window over real systems: the save is filled first, the audio and stick
 * mirrors copy it into the contexts, and the window then shows those values. A click travels the
 * other way, from toggle to context in the same frame and on to the save in the next, so the
 * number of steps between a click and a check matters. The same set of controls is also built onto
 * the pause window. The restart test sends the values through the stored preferences and back into
 * a second set of trees.
 */
#include <memory>
#include <string>
#include <vector>

#include "combat/input/InputSystems.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/hud/PauseWindow.h"
#include "meta/settings/GUISettingsObj.h"
#include "meta/settings/GUISettingsWindow.h"
#include "meta/settings/LanguageSystem.h"
#include "meta/settings/SettingsSystems.h"
#include "meta/windows/WindowSystems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "runtime/audio/InitAudioSystem.h"
#include "runtime/audio/SaveAudioSwitchStore.h"
#include "runtime/save/SaveController.h"
#include "runtime/save/SaveRepair.h"
#include "tests/meta/MetaFixture.h"

using quarnel::Objects;
using quarnel::SceneObject;
using quarnel::locale::Language;
using quarnel::locale::Localization;
using quarnel::ui::Button;
using quarnel::ui::Toggle;

// The next code is the one after the current in list order. With the three languages here "ru-RU"
// gives "de-DE", and "de-DE", being last, wraps to "en-US". A code that is not in the list, the
// empty one included, starts over at the first.
TEST(LanguageCycle, StepsToTheNextCodeAndWrapsAndAnUnknownCodeGivesTheFirst) {
  const std::vector<Language> three = {{"en-US", "English"}, {"ru-RU", "Russian"}, {"de-DE", "German"}};
  struct Row {
    const char* current;
    const char* next;
  };
  for (const Row row : {Row{"en-US", "ru-RU"}, Row{"ru-RU", "de-DE"}, Row{"de-DE", "en-US"},
                        Row{"fr-FR", "en-US"}, Row{"", "en-US"}})
    EXPECT_EQ(NextLanguageCode(three, row.current), row.next) << row.current;
  // With one language the wrap leads back to the same code, so a click then changes nothing.
  EXPECT_EQ(NextLanguageCode({{"en-US", "English"}}, "en-US"), "en-US");
  // An empty list has no first entry to fall back on, so the result is an empty code even though a
  // current one was given.
  EXPECT_EQ(NextLanguageCode({}, "en-US"), "");
}

namespace {

// The controls of a settings window, built under `root` (which must be inactive while they are made).
struct SettingsControls {
  Toggle* music = nullptr;
  Toggle* sound = nullptr;
  Toggle* fixed = nullptr;
  Toggle* dynamic = nullptr;
  Button* language = nullptr;
  Button* policy = nullptr;

  // Works for any window type with these five public fields, which is how the settings window and
  // the pause window share it. The fields are filled after AddComponent, so the caller activates
  // `root` only once this has returned.
  template <class Window>
  Window& Build(SceneObject& root) {
    auto& window = root.AddComponent<Window>();
    // The toggle is taken as a reference to a pointer, so the lambda fills the member of this
    // struct as well as the row component that the window reads.
    const auto settingsObj = [&root](const char* name, Toggle*& toggle) {
      SceneObject& row = Objects::Create(name, &root.transform());
      toggle = &Objects::Create("Toggle", &row.transform()).AddComponent<Toggle>();
      auto& obj = row.AddComponent<GUISettingsObj>();
      obj.toggle = toggle;
      return &obj;
    };
    window.musicSettings = settingsObj("Music", music);
    window.soundSettings = settingsObj("Sound", sound);
    SceneObject& sticks = Objects::Create("Sticks", &root.transform());
    auto& group = sticks.AddComponent<quarnel::ui::ToggleGroup>();
    auto& modes = sticks.AddComponent<GUISettingsMultipleObjs>();
    // The order here is the stick mode number: index 0 is fixed and index 1 is dynamic. Swapping
    // them would turn around every check on `controlls`.
    for (Toggle** toggle : {&fixed, &dynamic}) {
      *toggle = &Objects::Create("Mode", &sticks.transform()).AddComponent<Toggle>();
      (*toggle)->SetGroup(&group);
      // The shared group keeps one mode lit at a time, while this list gives each toggle its
      // number.
      modes.toggles.push_back(*toggle);
    }
    window.controllsSettings = &modes;
    language = &Objects::Create("Language", &root.transform()).AddComponent<Button>();
    policy = &Objects::Create("Policy", &root.transform()).AddComponent<Button>();
    window.languageButton = language;
    window.policyBtn = policy;
    return window;
  }
};

class SettingsWindowTest : public MetaFixture {
 protected:
  SettingsWindowTest() {
    // These values must be in the save before Start runs the trees, since the contexts take their
    // first values from it. Music and sound differ, so a window that mixed up the two switches
    // would fail.
    auto& settings = SaveController::Instance().Settings;
    settings.musicOn = true;
    settings.soundOn = false;
    settings.dynamicControlls = 1;
    LoadLanguages();
  }

  // The order of this list is the order in which the language button cycles, and the tests rely on
  // it: English, Russian, German, then English again.
  static void LoadLanguages() {
    Localization::Shared().Load(
        R"({"default":"en-US","languages":[{"code":"en-US","name":"English","texts":{}},)"
        R"({"code":"ru-RU","name":"Russian","texts":{}},{"code":"de-DE","name":"German","texts":{}}]})");
  }

  // The audio and stick mirrors of the game, the window features and the language recording, as the
  // game's trees hold them; then a settings window, shown.
  void Start() {
    global_->Add(std::make_shared<InitAudioSystem>(contexts(), SaveAudioSwitchStore::shared()));
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    global_->Add(std::make_shared<ControllsStickSystem>(contexts()));
    scene->Add(std::make_shared<GUISettingsFeature>(contexts()));
    clean->Add(std::make_shared<LanguageSystem>(contexts(), services()));
    // The trees run once before the window exists, so the saved values are already in the contexts
    // when it opens.
    RunTrees();
    SceneObject& root = Objects::Create("SettingsWindow");
    root.SetActive(false);
    window = &controls.Build<GUISettingsWindow>(root);
    // Activation comes after Build, when all references of the window are set. The two frames that
    // follow let the window get its entity and show the values before a test looks at them.
    root.SetActive(true);
    Step(2);
  }

  // Usable only after Start: `window` is null before it, and the entity is dereferenced without a
  // check.
  GUISettingsComponent& entity() { return *window->mainEntity()->mutableGUISettings(); }
  float music() { return contexts().audio->audioSettings()->volumeMusic; }
  float sound() { return contexts().audio->audioSettings()->volumeSound; }
  int controlls() { return global().controlls()->type; }

  SettingsControls controls;
  GUISettingsWindow* window = nullptr;
};

}  // namespace

TEST_F(SettingsWindowTest, OpensShowingTheCurrentSettingsWithoutSendingThem) {
  Start();
  EXPECT_TRUE(controls.music->isOn());
  EXPECT_FALSE(controls.sound->isOn());
  EXPECT_FALSE(controls.fixed->isOn());
  EXPECT_TRUE(controls.dynamic->isOn());
  // The entity holds the switches as numbers, 1 for on and 0 for off, and the stick mode as its
  // index in the toggle list.
  EXPECT_EQ(entity().music, 1);
  EXPECT_EQ(entity().sound, 0);
  EXPECT_EQ(entity().controlls, 1);
  EXPECT_FALSE(window->mainEntity()->hasButtonEvent()) << "showing the values sends no event";
}

TEST_F(SettingsWindowTest, EachControlAppliesAtOnceAndReachesTheSavedSettings) {
  Start();
  // A reference to the live settings, so each later check reads what the mirrors have written by
  // then and not a copy from the start.
  auto& saved = SaveController::Instance().Settings;
  // Applied in the frame of the click; the Global mirrors copy it into the save in the next one.
  controls.sound->Click();
  Step();
  EXPECT_EQ(music(), 1.0f);
  EXPECT_EQ(sound(), 1.0f);
  Step();
  EXPECT_TRUE(saved.soundOn);

  controls.music->Click();
  Step();
  EXPECT_EQ(music(), 0.0f);
  EXPECT_EQ(sound(), 1.0f) << "the other switch keeps its value";
  Step();
  EXPECT_FALSE(saved.musicOn);

  // Dynamic is lit at the start, so this click changes the mode from 1 to 0 and makes the group
  // turn the other toggle off.
  controls.fixed->Click();
  Step();
  EXPECT_EQ(controlls(), 0);
  EXPECT_FALSE(controls.dynamic->isOn()) << "one stick mode at a time";
  Step();
  EXPECT_EQ(saved.dynamicControlls, 0);
}

TEST_F(SettingsWindowTest, TheLanguageButtonCyclesAndTheChoiceIsRecorded) {
  // Set before Start so that the cycle begins at Russian. Three clicks then give German, English
  // and Russian, which takes in the wrap and ends where it began.
  SaveController::Instance().GameProgress.lang = "ru-RU";
  Start();
  const char* expected[] = {"de-DE", "en-US", "ru-RU"};
  for (const char* code : expected) {
    controls.language->Click();
    Step();
    EXPECT_EQ(Localization::Shared().CurrentLanguage().code, code);
    // The recorded language is optional. An unset one reads as an empty code here and fails the
    // comparison instead of throwing.
    EXPECT_EQ(SaveController::Instance().GameProgress.lang.value_or(""), code);
  }
}

TEST_F(SettingsWindowTest, ThePolicyButtonChangesNothing) {
  Start();
  // Copied as a string before the click, so the last check compares with the old language and not
  // with the current one.
  const std::string language = Localization::Shared().CurrentLanguage().code;
  controls.policy->Click();
  Step();
  EXPECT_EQ(music(), 1.0f);
  EXPECT_EQ(sound(), 0.0f);
  EXPECT_EQ(controlls(), 1);
  EXPECT_EQ(Localization::Shared().CurrentLanguage().code, language);
  EXPECT_TRUE(window->object().activeSelf()) << "the window stays open";
}

TEST_F(SettingsWindowTest, SettingsAreKeptAcrossARestart) {
  Start();
  controls.music->Click();
  Step();
  controls.fixed->Click();
  // The second frame is needed because the save receives a change one frame after the context
  // does. With a single step the stick mode would be missing from what is stored below.
  Step(2);
  SaveController::Save();
  // Everything after this depends on the stored file, so the test stops here if the write fails.
  ASSERT_TRUE(h.engine().preferences().Flush());

  // The old trees stop reacting before the contexts are reset and new trees take their place, so
  // they do not answer to changes made for the second run.
  for (Feature* tree : {global_.get(), scene.get(), clean.get()}) tree->DeactivateReactiveSystems();
  SaveCatalogue::current() = {};  // read back without a catalogue another test may have left behind
  h.RestartEngine();
  contexts().Reset();
  global_ = std::make_shared<Feature>();
  scene = std::make_shared<Feature>();
  clean = std::make_shared<Feature>();
  // The old pointers belong to objects of the engine that was just replaced.
  controls = {};
  // The fixture's constructor does not run again, so its starting values are not put back. Music
  // off and stick mode 0 differ from those and can only be the stored choices.
  Start();
  EXPECT_EQ(music(), 0.0f);
  EXPECT_EQ(sound(), 0.0f);
  EXPECT_EQ(controlls(), 0);
  EXPECT_FALSE(controls.music->isOn());
  EXPECT_FALSE(controls.sound->isOn());
  EXPECT_TRUE(controls.fixed->isOn());
  EXPECT_FALSE(controls.dynamic->isOn());
}

TEST_F(SettingsWindowTest, ThePauseWindowCarriesTheSettingsBesideItsOwnButtons) {
  global_->Add(std::make_shared<WindowsFeature>(contexts()));
  scene->Add(std::make_shared<GUISettingsFeature>(contexts()));
  scene->Add(std::make_shared<PauseWindowEventSystem>(contexts()));
  // This test does not call Start, so no mirror fills the contexts from the save. Audio and stick
  // mode are set by hand before the trees run, and mode 0 is why the fixed toggle is lit below.
  contexts().audio->SetAudioSettings(1.0f, 1.0f);
  global().SetControlls(0);
  RunTrees();
  SceneObject& root = Objects::Create("PauseWindow");
  root.SetActive(false);
  GUIPauseWindow& pause = controls.Build<GUIPauseWindow>(root);
  auto& resume = Objects::Create("Continue", &root.transform()).AddComponent<Button>();
  pause.continueBtn = &resume;
  root.SetActive(true);
  Step(2);
  UiEntity* entity = pause.mainEntity();
  ASSERT_NE(entity, nullptr);
  // One entity carries both components, so the settings systems and the pause systems each find
  // the window by their own part.
  EXPECT_TRUE(entity->hasGUISettings());
  EXPECT_TRUE(entity->hasPauseWindow());
  EXPECT_TRUE(controls.fixed->isOn());

  controls.sound->Click();
  // One frame is enough here because only the context is checked, not the save.
  Step();
  EXPECT_EQ(contexts().audio->audioSettings()->volumeSound, 0.0f);
  EXPECT_TRUE(root.activeSelf());
  resume.Click();
  Step(2);
  EXPECT_FALSE(root.activeSelf()) << "Continue still closes the window";
}
