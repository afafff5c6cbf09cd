/*
 * Connects the settings window's entity with the contexts that hold the real settings. The init
 * system copies the stored values into the entity and its window; the event system takes the
 * window's button events and writes them to the audio context, the global context or the shared
 * localisation table. The entity's copy matters beyond display, because each audio change is built
 * from both of its volumes.
 */
#include "meta/settings/SettingsSystems.h"

#include <algorithm>
#include <memory>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/settings/GUISettingsWindow.h"

std::string NextLanguageCode(const std::vector<quarnel::locale::Language>& languages,
                             std::string_view current) {
  // Must come first: the modulo below would divide by zero on an empty list.
  if (languages.empty()) return {};
  const auto found =
      std::find_if(languages.begin(), languages.end(),
                   [current](const quarnel::locale::Language& l) { return l.code == current; });
  // A missing code counts as index -1, so it steps to the first.
  const std::size_t next =
      found == languages.end() ? 0 : static_cast<std::size_t>(found - languages.begin()) + 1;
  // With three languages, index 2 steps to 3 and 3 % 3 = 0, back to the first; a list of one
  // returns its only code.
  return languages[next % languages.size()].code;
}

// Both components are required: the window adds GUISettings itself, and the values are filled in
// when the entity has Init as well.
GUISettingsInitSystem::GUISettingsInitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::Init(), UiMatcher::GUISettings()).Added()),
      _contexts(contexts) {}

void GUISettingsInitSystem::Execute(const std::vector<UiEntity*>& entities) {
  AudioContext& audio = *_contexts.audio;
  // Without settings yet the switches are on, as a new player's are.
  const int music = audio.hasAudioSettings() ? static_cast<int>(audio.audioSettings()->volumeMusic) : 1;
  // The toggles send 0 or 1, which the cast keeps exactly; a fraction such as 0.5 would be cut to
  // 0 and show as off.
  const int sound = audio.hasAudioSettings() ? static_cast<int>(audio.audioSettings()->volumeSound) : 1;
  const int controlls = _contexts.global->hasControlls() ? _contexts.global->controlls()->type : 0;
  for (UiEntity* entity : entities) {
    GUISettingsComponent& settings = *entity->mutableGUISettings();
    settings.music = music;
    settings.sound = sound;
    settings.controlls = controlls;
    // Shown without notifying, so filling the window does not send "Music", "Sound" or "Controls"
    // events back.
    if (settings.window) settings.window->ShowValues(music, sound, controlls);
  }
}

GUISettingsEventSystem::GUISettingsEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUISettings()) {}

void GUISettingsEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  GUISettingsComponent& settings = *entity->mutableGUISettings();
  if (buttonEvent == "Music") {
    settings.music = value;
    // The audio component takes both volumes at once, so the entity's copy supplies the one that
    // did not change: music switched off while sound is 1 stores 0 and 1.
    contexts.audio->ReplaceAudioSettings(static_cast<float>(settings.music),
                                         static_cast<float>(settings.sound));
  } else if (buttonEvent == "Sound") {
    settings.sound = value;
    contexts.audio->ReplaceAudioSettings(static_cast<float>(settings.music),
                                         static_cast<float>(settings.sound));
  } else if (buttonEvent == "Controls") {
    settings.controlls = value;
    // The value is the index of the toggle that was switched on.
    contexts.global->ReplaceControlls(value);
  } else if (buttonEvent == "Language") {
    auto& table = quarnel::locale::Localization::Shared();
    const std::string next = NextLanguageCode(table.Languages(), table.CurrentLanguage().code);
    // Nothing is saved here: the table notifies its subscribers, and LanguageSystem records the
    // new code. An empty code means the table has no languages, and the current one stays.
    if (!next.empty()) table.ChangeLanguage(next);
  }
}

GUISettingsFeature::GUISettingsFeature(Contexts& contexts) : SystemTree("GUISettingsFeature") {
  Add(std::make_shared<GUISettingsInitSystem>(contexts));
  Add(std::make_shared<GUISettingsEventSystem>(contexts));
}
