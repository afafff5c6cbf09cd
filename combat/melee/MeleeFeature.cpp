/*
 * Adds the swing's systems in their running order: hits that MeleeDamageSystem gathers must be
 * there before MeleeSystem turns them into damage requests in the same pass.
 */
#include "combat/melee/MeleeFeature.h"

#include "combat/melee/MeleeSystems.h"

using std::make_shared;

MeleeFeature::MeleeFeature(Contexts& contexts, Services& services) : SystemTree("Melee") {
  Add(make_shared<MeleeCatchSystem>(contexts));
  Add(make_shared<MeleeDamageSystem>(contexts, services));
  Add(make_shared<MeleeAttackingSystem>(contexts));
  Add(make_shared<MeleeSpeedAttack>(contexts));
  Add(make_shared<MeleeSystem>(contexts, services));
  Add(make_shared<MeleeGraphSystem>(contexts));
  Add(make_shared<MeleeAttackWeaponSystem>(contexts));
}
