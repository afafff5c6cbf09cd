/*
 * Turns a trigger entry into the BoosterTaken flag, which BoosterTakenSystem answers with an offer
 * and then clears, and registers the behaviour under the name that scene data can refer to.
 */
#include "combat/boosters/BoosterTrigger.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

void BoosterTrigger::OnTriggerEnter(quarnel::physics::Collider&) {
  ContextsOf(object().engine()).game->isBoosterTaken(true);
  object().SetActive(false);
}

void RegisterBoosterTypes() {
  auto& types = quarnel::TypeRegistry::global();
  if (types.Find("BoosterTrigger")) return;
  types.Register<BoosterTrigger>("BoosterTrigger");
}
