#include "runtime/effects/ElectricComposer.h"

#include "data/Contexts.h"

void ElectricComposer::InitComposer(GameEntity* entity) {
  entity->AddElectricGraph(electric);
}
