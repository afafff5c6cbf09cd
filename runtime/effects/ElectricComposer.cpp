/*
 * Puts the authored Electric pointer on the entity as its ElectricGraph component.
 */
#include "runtime/effects/ElectricComposer.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"

void ElectricComposer::InitComposer(GameEntity* entity) {
  entity->AddElectricGraph(electric);
}
