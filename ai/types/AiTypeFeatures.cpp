/*
 * Lists the systems that make up each enemy type's behaviour and registers them as features under
 * the type keys. A key can have more than one feature, and a feature can serve several keys: the
 * melee feature is shared by plain melee, teleporting and suicide enemies. Registration stores
 * only a name and a factory, so the systems come into being later, through AddAiFeatures.
 */
#include "ai/types/AiTypeFeatures.h"

#include "ai/core/EnemiesType.h"
#include "ai/types/CommonSystems.h"
#include "ai/types/MeleeSystems.h"
#include "ai/types/SniperSystems.h"
#include "ai/types/SuicideSystems.h"

using std::make_shared;

void AiCommonFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<AICommonAggroSystem>(contexts, services));
  Add(make_shared<AiCommonActivated>(contexts));
}

void AISniperFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<AISniperPrefillLines>(contexts));
  Add(make_shared<AISniperActivateState>(contexts));
  Add(make_shared<AISniperStartAggroState>(contexts, services));
  Add(make_shared<AISniperAggroSystem>(contexts, services));
  Add(make_shared<AISniperRemoveLine>(contexts));
  Add(make_shared<AISniperAttackState>(contexts));
  Add(make_shared<AISniperScoutState>(contexts));
}

void AiMeleeFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<AIMeleeSystem>(contexts, services));
  Add(make_shared<AiMeleeWatchAttackSystem>(contexts));
  Add(make_shared<AiMeleeCheckSystem>(contexts));
  Add(make_shared<AiMeleeActivatedSystem>(contexts));
  Add(make_shared<AiMeleeEnded>(contexts));
}

// Holds only the teleport step; the melee systems of a teleporting enemy come from AiMeleeFeature,
// registered under the same key.
void AiMeleeTeleportFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<AiMeleeTeleportSystem>(contexts, services));
}

void AiSuicideFeature::AddAiFeatures(Contexts& contexts, Services& services) {
  Add(make_shared<AISuicideAggressive>(contexts));
  Add(make_shared<AISuicideExp>(contexts, services));
  Add(make_shared<AiSuicideDeadSystem>(contexts, services));
}

namespace {
template <class T>
void Add(AiFeatureRegistry& registry, std::string_view type) {
  // The temporary T exists only to read its name and has no contexts or services, so it carries
  // none of the systems from AddAiFeatures. The lambda makes a fresh feature on each call.
  registry.Register(type, T().name(), [] { return make_shared<T>(); });
}
}  // namespace

void RegisterAiTypeFeatures(AiFeatureRegistry& registry) {
  Add<AiCommonFeature>(registry, EnemiesType::AICOMMON);
  Add<AISniperFeature>(registry, EnemiesType::AISNIPER);
  Add<AiMeleeFeature>(registry, EnemiesType::AIMELEE);
  Add<AiMeleeTeleportFeature>(registry, EnemiesType::AIMELEETELEPORT);
  // The melee feature has the same name under all three of its keys, which lets SetAiTypesSystem,
  // adding a named feature once per play scene, share one instance among these types.
  Add<AiMeleeFeature>(registry, EnemiesType::AIMELEETELEPORT);
  Add<AiMeleeFeature>(registry, EnemiesType::AISUICIDE);
  Add<AiSuicideFeature>(registry, EnemiesType::AISUICIDE);
}
