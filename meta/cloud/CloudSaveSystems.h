#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

// Opens the cloud-save dialog with the loaded copy's level, coins and crystals when a better copy is
// announced (CloudProgress added or replaced). Only in the menu scene: a copy announced during a run
// waits until the menu is back, since taking it over there would skip the run's end.
class GUICloudSaveInitializeSystem final : public quarnel::ecs::IReactiveSystem {
 public:
  explicit GUICloudSaveInitializeSystem(Contexts& contexts);
  void Execute() override;
  void Activate() override { _collector->Activate(); }
  void Deactivate() override;
  void Clear() override;

 private:
  Contexts& _contexts;
  std::unique_ptr<quarnel::ecs::Collector<GlobalEntity>> _collector;
  bool _pending = false;
};

// Writes the dialog entity's numbers into its labels.
class GUICloudSaveInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit GUICloudSaveInitSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override { return entity->hasGUICloudSave(); }
  void Execute(const std::vector<UiEntity*>& entities) override;
};

// "Decision" 1 takes the copy over and reloads the menu; any other value closes the dialog and drops it.
class GUICloudSaveEventSystem final : public UiEventSystem {
 public:
  explicit GUICloudSaveEventSystem(Contexts& contexts);

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The cloud-save dialog's systems.
class GUICloudSaveFeature final : public SystemTree {
 public:
  explicit GUICloudSaveFeature(Contexts& contexts);
};
