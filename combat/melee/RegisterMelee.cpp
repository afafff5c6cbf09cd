/*
 * Puts two factories into the registry by name: the melee feature as a whole, and the cone splash
 * separately, so another feature can use it.
 */
#include "combat/melee/RegisterMelee.h"

#include "combat/melee/MeleeFeature.h"
#include "combat/melee/MeleeSystems.h"
#include "runtime/core/GameRegistry.h"

void RegisterMelee(GameRegistry& registry) {
  registry.Register("MeleeFeature",
                    [](Contexts& c, Services& s) { return std::make_shared<MeleeFeature>(c, s); });
  registry.Register("SplashConusSystem",
                    [](Contexts& c, Services& s) { return std::make_shared<SplashConusSystem>(c, s); });
}
