#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

// Stands in a scene for a root or part that a later area builds (the menu root, the HUD root, the play
// camera rig). Says once that it is not built yet; a scene root stand-in still starts the global controller
// and prepares the scene's pool, as every scene root does.
class PendingBehaviour final : public quarnel::Behaviour {
 public:
  std::string stands;  // the behaviour it stands for ("CrossmenuController")
  std::string owner;   // the area that builds it
  bool sceneRoot = false;
  bool initPool = false;

 protected:
  void Awake() override;
};
