#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
}

// A button that switches the scene; with `save` the whole progress is written when it is first shown.
class GUISceneLoadButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;
  std::string sceneName;
  bool save = false;

 protected:
  void Start() override;
};
