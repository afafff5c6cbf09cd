/*
 * Turns finished runs, shop purchases and application focus into calls on the analytics sink, in
 * two stages. AnalyticsLevelWin and BoughtObject react to game entities and create event entities
 * through AddAnalyticsEvent; AnalyticsSystem reacts to those entities, sends them and marks them
 * for destruction. The Global context is thus the queue between the stages, and the feature adds
 * the producers ahead of the sender.
 */
#include "services/AnalyticsSystems.h"

#include <memory>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Log.h"

using quarnel::backends::AnalyticsParameters;

void AddAnalyticsEvent(GlobalContext& global, const std::string& name, AnalyticsParameters parameters) {
  auto map = std::make_shared<std::map<std::string, AnalyticsEventComponent::ParameterValue>>();
  for (auto& [key, value] : parameters) (*map)[key] = std::move(value);
  // Events made here carry no value of their own (nullopt); all their data travels in the
  // parameter map.
  global.CreateEntity()->AddAnalyticsEvent(name, std::nullopt, map);
}

AnalyticsLevelWin::AnalyticsLevelWin(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::FinishGame().Added()),
      contexts_(contexts),
      players_(contexts.game->GetGroup(GameMatcher::Player())) {}

void AnalyticsLevelWin::Execute(const std::vector<GameEntity*>& entities) {
  TotalGameContext& total = *contexts_.totalGame;
  // The entities only set the number of rounds; what is sent comes from the contexts. Two finish
  // entities in one pass would give two events with the same content.
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!total.hasLocation()) {
      quarnel::Log::Warning("analytics: the run has no location; no run event");
      return;
    }
    const LocationComponent& location = *total.location();
    // Tested before the player's death, so a run in which the boss and the player both died counts
    // as won.
    if (contexts_.game->isBossKilled()) {
      AddAnalyticsEvent(*contexts_.global, "Level_Won", {{"Location", location.currentLocation}});
      continue;
    }
    // The single entity is fetched only when exactly one exists; with none or several the pointer
    // stays null and no loss is sent.
    GameEntity* player = players_.count() == 1 ? players_.GetSingleEntity() : nullptr;
    // A run that ends with the boss and the player both alive sends nothing.
    if (player && player->hasDead())
      AddAnalyticsEvent(*contexts_.global, "Level_Lose",
                        {{"Location", location.currentLocation}, {"Stage", location.stage}});
  }
}

BoughtObject::BoughtObject(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::BoughtShop().Added()), global_(*contexts.global) {}

void BoughtObject::Execute(const std::vector<GlobalEntity*>& entities) {
  static constexpr const char* kNames[] = {"Weapon", "Gold", "Hero", "Chest", "Prem"};
  for (GlobalEntity* entity : entities) {
    const BoughtShop& bought = *entity->boughtShop();
    // Guards the array index below: type 3 is sent as "Chest", while -1 or 5 is skipped. A new
    // kind needs its name at the matching position in kNames.
    if (bought.type < 0 || bought.type >= static_cast<int>(std::size(kNames))) continue;
    AddAnalyticsEvent(global_, "Buy Shop",
                      {{"Type", std::string(kNames[bought.type])}, {"Value", bought.value}});
  }
}

AnalyticsSystem::AnalyticsSystem(Contexts& contexts, quarnel::backends::IAnalyticsSink& sink)
    : ReactiveSystem(*contexts.global,
                     {GlobalMatcher::AnalyticsEvent().Added(), GlobalMatcher::PauseStatus().Added()}),
      sink_(sink) {}

void AnalyticsSystem::Initialize() {
  sink_.Initialize();
}

void AnalyticsSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  for (GlobalEntity* entity : entities) {
    // An entity with both components is treated as an event. The else branch may read pauseStatus
    // unchecked, since Filter lets through only entities with one of the two.
    if (entity->hasAnalyticsEvent()) {
      const AnalyticsEventComponent& event = *entity->analyticsEvent();
      quarnel::Log::Message("Event " + event.currentEvent);
      AnalyticsParameters parameters;
      // A request may come without a map; it is then sent with empty parameters.
      if (event.parameters) parameters.insert(event.parameters->begin(), event.parameters->end());
      sink_.LogEvent(event.currentEvent, event.value, parameters);
      // The entity is only marked here; its removal happens elsewhere.
      entity->isDestroyEntity(true);
    } else if (!entity->pauseStatus()->pauseStatus && sink_.IsInitialized()) {
      sink_.ActivateApp();
    }
  }
}

AnalyticsFeature::AnalyticsFeature(Contexts& contexts, quarnel::backends::IAnalyticsSink& sink) {
  Add(std::make_shared<AnalyticsLevelWin>(contexts));
  Add(std::make_shared<BoughtObject>(contexts));
  Add(std::make_shared<AnalyticsSystem>(contexts, sink));
}
