/*
 * Keeps the saved coins and crystals equal to their Global components, each through a system that
 * reacts when the component is set. Only the coins also ask for a cloud save.
 */
#include "meta/economy/CurrencySystems.h"

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/economy/EconomyServices.h"
#include "runtime/save/SaveController.h"

MoneySystem::MoneySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Money().Added()) {}

bool MoneySystem::Filter(GlobalEntity* entity) {
  return entity->hasMoney();
}

void MoneySystem::Execute(const std::vector<GlobalEntity*>& entities) {
  SaveController::Instance().GameProgress.money = entities.front()->money()->Value();
  EconomyServices::cloud().SaveGameData();
}

PremiumSystem::PremiumSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Premium().Added()) {
  // The save must be loaded by now: these crystals become the running balance, and Execute later
  // writes that balance over the save.
  contexts.global->ReplacePremium(SaveController::Instance().GameProgress.prem);
}

bool PremiumSystem::Filter(GlobalEntity* entity) {
  return entity->hasPremium();
}

void PremiumSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  SaveController::Instance().GameProgress.prem = entities.front()->premium()->Value();
}
