#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/locale/Localization.h"
#include "runtime/core/SystemTree.h"

// The code after `current` in the list, wrapping to the first; a code missing from the list gives the
// first. Empty when the list is.
std::string NextLanguageCode(const std::vector<quarnel::locale::Language>& languages,
                             std::string_view current);

// Fills a settings window's entity from the audio settings and the stick mode, and shows them.
class GUISettingsInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit GUISettingsInitSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override { return entity->hasGUISettings(); }
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// "Music", "Sound", "Controls" and "Language"; "Policy" and any other name do nothing.
class GUISettingsEventSystem final : public UiEventSystem {
 public:
  explicit GUISettingsEventSystem(Contexts& contexts);

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The settings window's systems (the pause window's too, which is one).
class GUISettingsFeature final : public SystemTree {
 public:
  explicit GUISettingsFeature(Contexts& contexts);
};
