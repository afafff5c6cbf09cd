/*
 * Makes the bullet modifier systems available by name. Each name is tied to a factory that builds
 * the system from the contexts and services it is called with.
 */
#include "combat/modifiers/RegisterModifiers.h"

#include "combat/modifiers/ModifierSystems.h"
#include "runtime/core/GameRegistry.h"

using std::make_shared;

// The names are plain strings, so whoever asks for a system must spell them exactly as here. A new
// modifier system needs its own entry.
void RegisterModifiers(GameRegistry& registry) {
  registry.Register("WeaponWobbleSystem",
                    [](Contexts& c, Services&) { return make_shared<WeaponWobbleSystem>(c); });
  registry.Register("WeaponBulletHomingSystem",
                    [](Contexts& c, Services&) { return make_shared<WeaponBulletHomingSystem>(c); });
  registry.Register("WeaponBulletSplitSystem",
                    [](Contexts& c, Services&) { return make_shared<WeaponBulletSplitSystem>(c); });
  registry.Register("WeaponHelpersSystem",
                    [](Contexts& c, Services&) { return make_shared<WeaponHelpersSystem>(c); });
  // This system and BulletCritHelperSystem also take the services, because they spawn bullets and
  // load their objects through the view service.
  registry.Register("SplitBulletSystem",
                    [](Contexts& c, Services& s) { return make_shared<SplitBulletSystem>(c, s); });
  registry.Register("HomingFindSystem",
                    [](Contexts& c, Services&) { return make_shared<HomingFindSystem>(c); });
  registry.Register("HomingSystem", [](Contexts& c, Services&) { return make_shared<HomingSystem>(c); });
  registry.Register("BulletCritHelperSystem",
                    [](Contexts& c, Services& s) { return make_shared<BulletCritHelperSystem>(c, s); });
}
