/*
 * Makes combat known to the rest of the game. RegisterCombat sets up the stick and control types,
 * adds a loader for the combat configuration, and stores a named factory for each feature and for
 * several single systems. It then lets the camera, boosters, skills, modifiers and melee add their
 * own entries. The factories build nothing yet: a system comes into being when its factory is
 * called.
 */
#include "combat/RegisterCombat.h"

#include "combat/CombatFeatures.h"
#include "combat/boosters/RegisterBoosters.h"
#include "combat/bullets/BulletSystems.h"
#include "combat/camera/RegisterCameraView.h"
#include "combat/config/CombatConfig.h"
#include "combat/config/SCRWeapons.h"
#include "combat/input/GUIControllsObject.h"
#include "combat/input/Joystick.h"
#include "combat/melee/RegisterMelee.h"
#include "combat/modifiers/RegisterModifiers.h"
#include "combat/player/LockEnemySystem.h"
#include "combat/skills/RegisterSkills.h"
#include "data/EngineContexts.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "runtime/debug/ConsoleCommands.h"

using std::make_shared;

void RegisterCombat(GameRegistry& registry) {
  RegisterStickTypes();
  RegisterControllsTypes();
  // The loader is given the services alone, so it reaches the global context through the engine.
  // The factory of PlayerFeature has the contexts at hand and uses them directly.
  registry.AddConfigurationLoader([](Services& services) {
    LoadCombatConfig(*services.content, *services.saveLoader, *ContextsOf(*services.engine).global);
  });
  // The features that ask the registry for members need it again when they are built, long after
  // this function has returned. Their factories therefore hold this pointer, and the registry must
  // stay alive and at the same address for as long as they can be called.
  const GameRegistry* members = &registry;
  registry.Register("InputFeature", [](Contexts& c, Services& s) { return make_shared<InputFeature>(c, s); });
  registry.Register("ControllsStickFeature",
                    [](Contexts& c, Services&) { return make_shared<ControllsStickFeature>(c); });
  // The play scene's trees are built at its start: a broken combat configuration stops it there, with the
  // file, entry and rule in the message, instead of failing mid-frame.
  registry.Register("PlayerFeature", [members](Contexts& c, Services& s) {
    // PlayerFeature's constructor already reads from the content catalogue, so the load has to
    // stay ahead of it. The factories of the other features do not load the configuration
    // themselves.
    LoadCombatConfig(*s.content, *s.saveLoader, *c.global);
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
  registry.Register("LockEnemySystem",
                    [](Contexts& c, Services&) { return make_shared<LockEnemySystem>(c); });
  // This system and the three bullet systems after it belong to none of the features in
  // CombatFeatures.cpp; a tree that wants one asks for it by name.
  registry.Register("CheckCollisionSystem",
                    [](Contexts& c, Services& s) { return make_shared<CheckCollisionSystem>(c, s); });
  registry.Register("StraightTransformSystem",
                    [](Contexts& c, Services&) { return make_shared<StraightTransformSystem>(c); });
  registry.Register("BulletCollisionSystem",
                    [](Contexts& c, Services& s) { return make_shared<BulletCollisionSystem>(c, s); });
  registry.Register("BulletHitGenerSystem",
                    [](Contexts& c, Services& s) { return make_shared<BulletHitGenerSystem>(c, s); });
  RegisterCameraView(registry);
  RegisterBoosters(registry);
  RegisterSkills(registry);
  RegisterModifiers(registry);
  RegisterMelee(registry);
  // The console's "giveweapon" gives a catalogue weapon to the hero whose pack holds it.
  ConsoleHooks::installed().weaponType = [](int id) { return SCRWeapons::Instance().Weapon(id, -1)->type; };
}
