#pragma once

#include <memory>
#include <vector>

#include "data/values/CrossmenuControllerTypes.h"
#include "meta/menu/PageSystems.h"
#include "platform/engine/Behaviour.h"
#include "runtime/core/SystemTree.h"

class GUIHighlight;
class MainMenuText;
struct Services;
namespace quarnel {
class SceneObject;
class Transform;
}  // namespace quarnel

// The menu scene's root: builds and runs the "UiSystems" tree, shows one page at a time and keeps the
// hero preview on its stand.
class CrossmenuController final : public quarnel::Behaviour, public CrossmenuControllerTypes {
 public:
  // The tree, in its fixed order of 20 members; lootWin is the chest-opening window.
  static std::unique_ptr<SystemTree> CreateUiSystems(Contexts& contexts, Services* services,
                                                     quarnel::Transform* placeHolder,
                                                     quarnel::SceneObject* back, MainMenuText* text,
                                                     const std::vector<WindowObj>& windows,
                                                     GUICrossmenuWindow* lootWin = nullptr);

  quarnel::Transform* placeHolder = nullptr;
  quarnel::SceneObject* back = nullptr;
  MainMenuText* text = nullptr;
  GUICrossmenuWindow* lootWin = nullptr;
  std::vector<GUIHighlight*> highlights;
  std::vector<WindowObj> windows;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<SystemTree> _uiSystems;
  Services* _services = nullptr;
  Contexts* _contexts = nullptr;
};
