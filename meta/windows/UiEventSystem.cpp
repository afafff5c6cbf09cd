/*
 * Collects Ui entities that hold both a ButtonEvent and the window's own component, and passes the
 * name and value of each press to EventCatched.
 */
#include "meta/windows/UiEventSystem.h"

#include "data/generated/Ui/Ui.h"
#include "data/generated/components/UiComponents.h"

UiEventSystem::UiEventSystem(Contexts& contexts, const quarnel::ecs::Matcher& ownComponent)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::ButtonEvent(), ownComponent).Added()),
      contexts(contexts) {}

bool UiEventSystem::Filter(UiEntity* entity) {
  // Checked again because the event may be gone, or Close set, since the entity was collected.
  return entity->hasButtonEvent() && !entity->isClose();
}

void UiEventSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities) {
    // Copied: a handler may replace or remove the event.
    const std::string name = entity->buttonEvent()->buttonEvent;
    const int value = entity->buttonEvent()->value;
    EventCatched(entity, name, value);
  }
}
