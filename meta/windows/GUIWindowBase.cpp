/*
 * Keeps a window and its Ui entity in step. Start, or an earlier enable in rebuilt mode, creates
 * the entity and runs Initialize. From then on the controls write a ButtonEvent or the Close flag
 * to that entity, and systems act on it. DisableObjects undoes the setup on destroy and, in
 * rebuilt mode, on disable.
 */
#include "meta/windows/GUIWindowBase.h"

#include "data/EngineContexts.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Ui/Ui.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

GUIWindowBase::~GUIWindowBase() = default;

void GUIWindowBase::Close() {
  quarnel::Log::Message("Close window");
  object().SetActive(false);
}

void GUIWindowBase::Open() {
  object().SetActive(true);
  contexts().audio->CreateEntity()->AddSetSound("Open", 1, 1, false, false, true);
}

void GUIWindowBase::SetButtonEvent(const std::string& buttonEvent, int value) {
  UiEntity* entity = mainEntity();
  if (!entity || closePending()) return;
  entity->ReplaceButtonEvent(buttonEvent, value);
}

bool GUIWindowBase::closePending() const {
  UiEntity* entity = mainEntity();
  return entity && entity->isClose();
}

void GUIWindowBase::InitializeEntities() {
  if (_initializeEntities) return;
  UiEntity* entity = ui().CreateEntity();
  entity->AddWindow(this);
  entity->isInit(true);
  _mainEntity = entity;
  _initializeEntities = true;
}

void GUIWindowBase::FullInit() {
  // InitializeEntities sets the same flag, so calling it on its own beforehand makes this skip
  // Initialize.
  if (_initializeEntities) return;
  // The entity must exist first, because Initialize adds the window's component to it.
  InitializeEntities();
  Initialize();
}

void GUIWindowBase::InitCloseButton() {
  // DisableObjects leaves this flag alone, so a rebuilt entity does not hook the buttons a second
  // time.
  if (_closeButtonsWired) return;
  _closeButtonsWired = true;
  for (quarnel::ui::Button* button : closeButtons)
    if (button) button->onClick().Add([this] { SetCloseToEntity(); });
}

void GUIWindowBase::SetCloseToEntity() {
  // Only raises the flag; WindowCloseSystem later calls Close on the window.
  if (UiEntity* entity = mainEntity()) entity->isClose(true);
}

void GUIWindowBase::DisableObjects() {
  if (UiEntity* entity = mainEntity()) entity->Destroy();
  while (!listenerEntities.empty()) {
    if (quarnel::ecs::Entity* listener = listenerEntities.back().get()) listener->Destroy();
    listenerEntities.pop_back();
  }
  _mainEntity = {};
  _initializeEntities = false;
}

void GUIWindowBase::OnEnable() {
  if (_rebuilt) FullInit();
}

void GUIWindowBase::Start() {
  // Does nothing if a rebuilt window was already set up by OnEnable.
  FullInit();
  InitCloseButton();
}

void GUIWindowBase::OnDisable() {
  if (_rebuilt) DisableObjects();
}

void GUIWindowBase::OnDestroy() {
  DisableObjects();
}

Contexts& GUIWindowBase::contexts() const {
  return ContextsOf(object().engine());
}
