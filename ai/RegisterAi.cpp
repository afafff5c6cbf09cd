#include "ai/RegisterAi.h"

#include <memory>

#include "ai/bosses/BossFeatures.h"
#include "ai/bosses/SCRBossConfig.h"
#include "ai/core/ANMAttackState.h"
#include "ai/core/AiFeature.h"
#include "ai/core/AiStateFeature.h"
#include "ai/core/AiStateSystems.h"
#include "ai/debug/TestEnemy.h"
#include "ai/navigation/NavMeshComposers.h"
#include "ai/navigation/NavigationFeature.h"
#include "ai/types/AiTypeFeatures.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"

using std::make_shared;

void RegisterAiTypes() {
  auto& types = quarnel::TypeRegistry::global();
  types.Register<NavMeshAgentComposer>("NavMeshAgentComposer")
      .Field("navMesh", &NavMeshAgentComposer::navMesh);
  types.Register<NavMeshObsComposer>("NavMeshObsComposer").Field("navObs", &NavMeshObsComposer::navObs);
  ANMAttackState::Register();
  TestEnemy::Register();
}

void RegisterAi(GameRegistry& registry) {
  RegisterAiTypes();
  AiFeatureRegistry& features = AiFeatureRegistry::global();
  features.Clear();
  RegisterAiTypeFeatures(features);
  RegisterAiBossFeatures(features);
  // The play root's "AI" container is not handed to registered members, so the state feature runs its own
  // container first: the per-type features still run before the shared systems, as the tree orders them.
  // The illusionist's copies are made mid-fight: their model is checked when the game starts.
  registry.AddConfigurationLoader([](Services& services) { services.content->Get<SCRBossConfig>(); });
  registry.Register("AiStateFeature", [&features](Contexts& c, Services& s) {
    return make_shared<AiStateFeature>(c, s, make_shared<SystemTree>("AI"), features, true);
  });
  registry.Register("NavigationFeature",
                    [](Contexts& c, Services&) { return make_shared<NavigationFeature>(c); });
  registry.Register("SyncAgentCharSystem",
                    [](Contexts& c, Services&) { return make_shared<SyncAgentCharSystem>(c); });
}

void RegisterAiArenaMembers(GameRegistry& registry) {
  registry.Register("DisabledEnemyClearSystem",
                    [](Contexts& c, Services&) { return make_shared<DisabledEnemyClearSystem>(c); });
}
