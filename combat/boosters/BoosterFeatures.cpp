/*
 * Fills two system trees member by member; the booster tree takes its catalogue from the content
 * service and ends by nesting the immunity tree as a single member.
 */
#include "combat/boosters/BoosterFeatures.h"

#include "combat/boosters/BoosterSystems.h"
#include "combat/boosters/ImmuneSystems.h"
#include "combat/boosters/SCRBoosterConfig.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/Services.h"

using std::make_shared;

ImmuneFeature::ImmuneFeature(Contexts& contexts) : SystemTree("Immune") {
  Add(make_shared<BuffImmunSystem>(contexts));
  Add(make_shared<BuffImmunGraphSystem>(contexts));
}

BoosterFeature::BoosterFeature(Contexts& contexts, Services& services) : SystemTree("Booster") {
  // The system keeps a reference to the catalogue, not a copy, so the content service must hold it
  // for as long as this tree lives.
  Add(make_shared<BoosterTakenSystem>(contexts, services.content->Get<SCRBoosterConfig>()));
  Add(make_shared<BoosterAddSystem>(contexts, services));
  Add(make_shared<BoosterExplosSystem>(contexts));
  Add(make_shared<BoosterHelperSystem>(contexts));
  Add(make_shared<BoosterVampiricSystem>(contexts));
  Add(make_shared<BoosterMoneySystem>(contexts));
  Add(make_shared<BoosterReflectSystem>(contexts));
  Add(make_shared<BoosterHealthSystem>(contexts));
  Add(make_shared<BoosterDamageSystem>(contexts));
  Add(make_shared<BoosterCritSystem>(contexts));
  Add(make_shared<BoosterSkillSystem>(contexts));
  Add(make_shared<BoosterChooseState>(contexts));
  Add(make_shared<ImmuneFeature>(contexts));
}
