/*
 * Optionally saves the progress on Start, then hooks the button so that a press requests sceneName
 * as a scene of type Loading.
 */
#include "meta/widgets/GUISceneLoadButton.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "runtime/save/SaveController.h"

void GUISceneLoadButton::Start() {
  // Comes before the button check, so the save happens without a button too.
  if (save) SaveController::Save();
  if (!btn) return;
  btn->onClick().Add([this] {
    ContextsOf(object().engine())
        .global->ReplaceLoadedScene(sceneName, LoadedSceneComponent::ETypeScene::Loading);
  });
}
