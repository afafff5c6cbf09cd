#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Ui/Ui.h"
#include "platform/ecs/ReactiveSystem.h"

// Closes every window whose entity got Close; the flag is cleared in the cleanup step.
class WindowCloseSystem final : public quarnel::ecs::ReactiveSystem<UiEntity>,
                                public quarnel::ecs::ICleanupSystem {
 public:
  explicit WindowCloseSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  quarnel::ecs::Group<UiEntity>& _closeGroup;
  std::vector<UiEntity*> _buffer;
};

// Removes every ButtonEvent at the end of the frame.
class CleanEventButtons final : public quarnel::ecs::ICleanupSystem {
 public:
  explicit CleanEventButtons(Contexts& contexts);
  void Cleanup() override;

 private:
  quarnel::ecs::Group<UiEntity>& _cleanGroup;
  std::vector<UiEntity*> _buffer;
};

// The close path and the button-event cleanup.
class WindowsFeature final : public Feature {
 public:
  explicit WindowsFeature(Contexts& contexts);
};
