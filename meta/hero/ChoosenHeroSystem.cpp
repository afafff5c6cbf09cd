/*
 * Copies the hero index into SaveController's GameProgress when the ChoosenHero component is set,
 * whatever code set it.
 */
#include "meta/hero/ChoosenHeroSystem.h"

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "runtime/save/SaveController.h"

ChoosenHeroSystem::ChoosenHeroSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::ChoosenHero().Added()) {}

bool ChoosenHeroSystem::Filter(GlobalEntity* entity) {
  return entity->hasChoosenHero();
}

void ChoosenHeroSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  // Only the first collected entity is read; others in the batch are ignored.
  SaveController::Instance().GameProgress.currentChar = entities.front()->choosenHero()->choosenHero;
}
