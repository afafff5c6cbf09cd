#include "meta/widgets/GUISceneLoadButton.h"

#include "data/Contexts.h"
#include "platform/ui/Button.h"
#include "runtime/save/SaveController.h"

void GUISceneLoadButton::Start() {
  if (save) SaveController::Save();
  if (!btn) return;
  btn->onClick().Add([this] {
    Contexts::sharedInstance().global->ReplaceLoadedScene(sceneName,
                                                          LoadedSceneComponent::ETypeScene::Loading);
  });
}
