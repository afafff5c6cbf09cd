#pragma once

#include "data/ContextsRoot.h"
#include "platform/ecs/Systems.h"

struct Services;
namespace quarnel {
class Input;
}

// The back key ("Cancel") of the services' engine input: runs the top entry of the back stack (and removes
// it), or the scene's base action when the stack is empty. One action per press.
class BackActionsSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::IExecuteSystem {
 public:
  BackActionsSystem(Contexts& contexts, Services& services);
  void Initialize() override;
  void Execute() override;
  // The press itself, without reading the input.
  void Back();

 private:
  Contexts& _contexts;
  quarnel::Input& _input;
};
