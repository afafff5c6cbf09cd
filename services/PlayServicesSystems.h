#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

class ServicesWrapper;
struct Services;
namespace quarnel {
class Engine;
}

// Starts the games-service wrapper on the services' engine and starts the cloud read; a better copy raises
// the Global CloudProgress (1), which opens the cloud-save dialog.
class ServicesSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  ServicesSystem(Contexts& contexts, Services& services);
  void Initialize() override;

 private:
  Contexts& contexts_;
  quarnel::Engine& engine_;
};

// A legendary weapon (configuration rarity 2) put into the inventory.
class AchievementLegendaryWeapon final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit AchievementLegendaryWeapon(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override { return entity->hasWeaponToInventory(); }
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};

// Enemies killed in the pass: one step each to the three kill tiers. Only the final death (typeDeath 0)
// counts, so a suicide enemy, dead twice over, counts once.
class AchievementKillsSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AchievementKillsSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override {
    return entity->hasAI() && entity->hasDead() && entity->dead()->typeDeath == 0;
  }
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// A boss killed: one step to each of the three boss tiers, once per pass however many bosses fell in it.
class AchievementKillBossesSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AchievementKillBossesSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override { return entity->isBossKilled(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The games service's systems, second in "Global".
class PlayServicesFeature final : public Feature {
 public:
  PlayServicesFeature(Contexts& contexts, Services& services);
};
