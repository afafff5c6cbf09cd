#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "platform/backends/AnalyticsSink.h"
#include "platform/ecs/ReactiveSystem.h"

// A finished run: "Level_Won" when the boss was killed, else "Level_Lose" when the player's character is
// dead. A run that finishes with no player entity sends nothing.
class AnalyticsLevelWin final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AnalyticsLevelWin(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override { return entity->isFinishGame(); }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& contexts_;
  quarnel::ecs::Group<GameEntity>& players_;
};

// "Buy Shop" for each purchase of a kind with a name (0 to 4).
class BoughtObject final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit BoughtObject(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override { return entity->hasBoughtShop(); }
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& global_;
};

// Initialises the sink; sends every event request (then destroys its entity) and reports each return to
// the foreground once the sink is initialised.
class AnalyticsSystem final : public quarnel::ecs::IInitializeSystem,
                              public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  AnalyticsSystem(Contexts& contexts, quarnel::backends::IAnalyticsSink& sink);
  void Initialize() override;

 protected:
  bool Filter(GlobalEntity* entity) override {
    return entity->hasAnalyticsEvent() || entity->hasPauseStatus();
  }
  void Execute(const std::vector<GlobalEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  quarnel::backends::IAnalyticsSink& sink_;
};

// Seventh in "Global".
class AnalyticsFeature final : public Feature {
 public:
  AnalyticsFeature(Contexts& contexts, quarnel::backends::IAnalyticsSink& sink);
};

// One new Global entity carrying the event request.
void AddAnalyticsEvent(GlobalContext& global, const std::string& name,
                       quarnel::backends::AnalyticsParameters parameters);
