#pragma once

#include "platform/anim/StateBehaviour.h"

// Cycles the animator's "AttackState" through countStates variants: on leaving the state, and while it plays
// once needTime ran out. As authored, the time is not reset by the advance during a stay, so after it has
// run out once every further update of that stay advances again.
class ANMAttackState final : public quarnel::StateBehaviour {
 public:
  int countStates = 1;
  float needTime = 0;

  void OnStateUpdate(quarnel::StateMachine& animator, float deltaTime) override;
  void OnStateExit(quarnel::StateMachine& animator) override;

  // Registers the behaviour by its name for animator descriptions.
  static void Register();

 private:
  void SetState(quarnel::StateMachine& animator);

  float _currentTime = 0;
  int _attackState = 0;
};
