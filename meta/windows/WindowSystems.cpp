/*
 * Turns the Close flag on a Ui entity into a call to its window's Close, and strips close flags
 * and button events in the cleanup step so that they do not carry over.
 */
#include "meta/windows/WindowSystems.h"

#include <memory>

#include "data/generated/Ui/Ui.h"
#include "data/generated/components/UiComponents.h"
#include "meta/windows/IUiWindow.h"

WindowCloseSystem::WindowCloseSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::Close(), UiMatcher::Window()).Added()),
      _closeGroup(contexts.ui->GetGroup(UiMatcher::Close())) {}

// Every collected entity is closed, even when its flag was cleared in between.
bool WindowCloseSystem::Filter(UiEntity* entity) {
  // Execute reads the window component without checking for it, so an entity that lost it must be
  // dropped here.
  return entity->hasWindow();
}

void WindowCloseSystem::Execute(const std::vector<UiEntity*>& entities) {
  for (UiEntity* entity : entities)
    if (IUiWindow* window = entity->window()->window) window->Close();
}

void WindowCloseSystem::Cleanup() {
  // The group matches Close alone, so entities without a window are cleared too. The loop uses the
  // buffer because clearing the flag takes the entity out of the group.
  for (UiEntity* entity : _closeGroup.GetEntities(_buffer)) entity->isClose(false);
}

CleanEventButtons::CleanEventButtons(Contexts& contexts)
    : _cleanGroup(contexts.ui->GetGroup(UiMatcher::ButtonEvent())) {}

void CleanEventButtons::Cleanup() {
  for (UiEntity* entity : _cleanGroup.GetEntities(_buffer)) entity->RemoveButtonEvent();
}

WindowsFeature::WindowsFeature(Contexts& contexts) : Feature("WindowsFeature") {
  Add(std::make_shared<WindowCloseSystem>(contexts));
  Add(std::make_shared<CleanEventButtons>(contexts));
}
