#pragma once

#include <string>

#include "platform/anim/StateBehaviour.h"

// State behaviours that finish a window's or an element's hide, by the names animator content uses.

// Entering the state switches the animator's object off.
class AnimatorEnableStateGODisable final : public quarnel::StateBehaviour {
 public:
  void OnStateEnter(quarnel::StateMachine& animator) override;
};

// Entering the state switches the window behaviour and the canvas of the animator's object off; the
// object stays active, so the next Open switches them on again.
class AnimatorEnableStateWindowDisable final : public quarnel::StateBehaviour {
 public:
  void OnStateEnter(quarnel::StateMachine& animator) override;
};

// Leaving the state switches the animator's object off.
class AnimatorExitStateGODisable final : public quarnel::StateBehaviour {
 public:
  void OnStateExit(quarnel::StateMachine& animator) override;
};

// Leaving the state marks the Game entity bound to the animator's object for destruction.
class AnimatorExitStateDisable final : public quarnel::StateBehaviour {
 public:
  void OnStateExit(quarnel::StateMachine& animator) override;
};

// Entering the state sets the integer parameter `paremeter` to `lvl`.
class AnimatorStateParameterChange final : public quarnel::StateBehaviour {
 public:
  AnimatorStateParameterChange(std::string paremeter, int lvl) : paremeter(std::move(paremeter)), lvl(lvl) {}
  void OnStateEnter(quarnel::StateMachine& animator) override;

  std::string paremeter;
  int lvl = 0;
};

// Registers the five with the animator layer (again: no effect beyond replacing them).
void RegisterAnimatorStateBehaviours();
