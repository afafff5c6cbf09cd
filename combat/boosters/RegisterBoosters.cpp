/*
 * Registers a factory under the feature's name, so the catalogue is checked each time the feature
 * is built and not at registration.
 */
#include "combat/boosters/RegisterBoosters.h"

#include "combat/boosters/BoosterFeatures.h"
#include "combat/boosters/BoosterTrigger.h"
#include "combat/boosters/SCRBoosterConfig.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"

void RegisterBoosters(GameRegistry& registry) {
  RegisterBoosterTypes();
  registry.Register("BoosterFeature", [](Contexts& c, Services& s) {
    // Throws on a bad blueprint name before any booster system is created.
    s.content->Get<SCRBoosterConfig>().CheckBlueprints(*s.saveLoader, SCRBoosterConfig::Path);
    return std::make_shared<BoosterFeature>(c, s);
  });
}
