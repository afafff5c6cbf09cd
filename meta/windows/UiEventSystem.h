#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Ui/Ui.h"
#include "platform/ecs/ReactiveSystem.h"

// The button handler of a menu window: runs EventCatched once per press, in the frame of the press, for an
// entity that carries the window's own component. A press on a window whose close is pending is dropped.
// The window's own component is given at construction (the collector is made there).
class UiEventSystem : public quarnel::ecs::ReactiveSystem<UiEntity> {
 protected:
  UiEventSystem(Contexts& contexts, const quarnel::ecs::Matcher& ownComponent);

  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

  // Compares `buttonEvent` with the window's event names (exact) and runs the matching handler; an unknown
  // name is ignored.
  virtual void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) = 0;

  Contexts& contexts;
};
