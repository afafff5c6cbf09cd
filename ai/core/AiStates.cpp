/*
 * Switches an enemy between its two states by writing both flags on every call, so setting one
 * clears the other and the two never overlap.
 */
#include "ai/core/AiStates.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"

const AiStates::Setter AiStates::States[2] = {
    [](GameEntity* e, bool value) { e->isAiAggresiveState(value); },
    [](GameEntity* e, bool value) { e->isAiScoutingState(value); },
};

void AiStates::ReplaceState(GameEntity* entity, EnemyState state, float timer) {
  States[0](entity, state == EnemyState::Aggresive);
  States[1](entity, state == EnemyState::Scout);
  entity->ReplaceAiStateTimer(timer);
}
