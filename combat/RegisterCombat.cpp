#include "combat/RegisterCombat.h"

#include "combat/CombatFeatures.h"
#include "combat/bullets/BulletSystems.h"
#include "combat/player/LockEnemySystem.h"
#include "runtime/core/GameRegistry.h"

using std::make_shared;

void RegisterCombat(GameRegistry& registry) {
  const GameRegistry* members = &registry;
  registry.Register("InputFeature", [](Contexts& c, Services& s) { return make_shared<InputFeature>(c, s); });
  registry.Register("ControllsStickFeature",
                    [](Contexts& c, Services&) { return make_shared<ControllsStickFeature>(c); });
  registry.Register("PlayerFeature", [members](Contexts& c, Services& s) {
    return make_shared<PlayerFeature>(c, s, *members);
  });
  registry.Register("CharacterFeature", [members](Contexts& c, Services& s) {
    return make_shared<CharacterFeature>(c, s, *members);
  });
  registry.Register("WeaponFeature", [members](Contexts& c, Services& s) {
    return make_shared<WeaponFeature>(c, s, *members);
  });
  registry.Register("ModificatorFeature", [members](Contexts& c, Services& s) {
    return make_shared<ModificatorFeature>(c, s, *members);
  });
  // A member of the levels' "Arena" feature, built here.
  registry.Register("LockEnemySystem", [](Contexts& c, Services&) { return make_shared<LockEnemySystem>(c); });
  registry.Register("CheckCollisionSystem",
                    [](Contexts& c, Services& s) { return make_shared<CheckCollisionSystem>(c, s); });
  registry.Register("StraightTransformSystem",
                    [](Contexts& c, Services&) { return make_shared<StraightTransformSystem>(c); });
  registry.Register("BulletCollisionSystem",
                    [](Contexts& c, Services& s) { return make_shared<BulletCollisionSystem>(c, s); });
  registry.Register("BulletHitGenerSystem",
                    [](Contexts& c, Services&) { return make_shared<BulletHitGenerSystem>(c); });
}
