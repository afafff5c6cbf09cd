/*
 * Puts the shared state machine together; the order of the Add calls is the order of its members.
 */
#include "ai/core/AiStateFeature.h"

#include "ai/core/AiStateSystems.h"

using std::make_shared;

AiStateFeature::AiStateFeature(Contexts& contexts, Services& services, std::shared_ptr<SystemTree> aiFeature,
                               const AiFeatureRegistry& registry, bool ownContainer)
    : SystemTree("AiFeature"), _aiFeature(std::move(aiFeature)) {
  // The constructor's parameter has been moved from, so the body uses the member. The container
  // goes in ahead of the system that fills it.
  if (ownContainer) Add(_aiFeature);
  Add(make_shared<SetAiTypesSystem>(contexts, services, *_aiFeature, registry));
  Add(make_shared<AiScoutSystem>(contexts, services));
  Add(make_shared<AIAttackSystem>(contexts));
  Add(make_shared<AiFindPlayer>(contexts));
  Add(make_shared<AIShootAttackSystem>(contexts, services));
  // Comes after AiScoutSystem, so a timer that runs out here is noticed by scouting in the next
  // frame.
  Add(make_shared<AiStateTimerSystem>(contexts));
  Add(make_shared<AIAnimActivated>(contexts));
  Add(make_shared<AIFindWaySystem>(contexts, services));
  Add(make_shared<AiAttackEndedSystem>(contexts));
  Add(make_shared<AiObsSystem>(contexts));
  Add(make_shared<AIMovementSystem>(contexts, services));
  Add(make_shared<AiActivatedSystem>(contexts));
}
