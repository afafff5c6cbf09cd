#include "services/RegisterGame.h"

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "levels/RegisterLevels.h"
#include "meta/RegisterMeta.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/RuntimeTypes.h"
#include "services/RegisterServices.h"

void RegisterGame() {
  static const bool registered = [] {
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    // Every area above the runtime puts its tree members and start-up steps in the registry before start-up.
    GameRegistry& registry = GameRegistry::global();
    RegisterLevels(registry);
    RegisterCombat(registry);
    RegisterAi(registry);
    RegisterAiArenaMembers(registry);
    RegisterMeta(registry);
    RegisterServices(registry);
    return true;
  }();
  (void)registered;
}
