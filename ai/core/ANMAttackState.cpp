/*
 * Steps the animator's "AttackState" through its variants. Time running out and leaving the state
 * both advance it through SetState, but only leaving refills the timer.
 */
#include "ai/core/ANMAttackState.h"

#include <cmath>
#include <memory>

#include "platform/anim/StateMachine.h"

void ANMAttackState::OnStateUpdate(quarnel::StateMachine& animator, float deltaTime) {
  _currentTime -= deltaTime;
  if (_currentTime < 0) SetState(animator);
}

void ANMAttackState::OnStateExit(quarnel::StateMachine& animator) {
  SetState(animator);
  _currentTime = needTime;
}

void ANMAttackState::SetState(quarnel::StateMachine& animator) {
  // A count of 0 or less is taken as 1, since a remainder by 0 is undefined. With 3 variants the
  // values run 1, 2, 0.
  const int count = countStates > 0 ? countStates : 1;
  _attackState = (_attackState + 1) % count;
  animator.SetInteger("AttackState", _attackState);
}

void ANMAttackState::Register() {
  quarnel::StateBehaviourTypes::global().Register("ANMAttackState", [](const nlohmann::ordered_json& fields) {
    auto behaviour = std::make_unique<ANMAttackState>();
    behaviour->countStates = fields.value("countStates", 1);
    behaviour->needTime = fields.value("needTime", 0.0f);
    return behaviour;
  });
}
