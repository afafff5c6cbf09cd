/*
 * Connects the entity world to the games service. At start-up one system starts the shared wrapper
 * and the cloud read; three reactive systems then turn collected entities into achievement steps.
 * They hold no counters of their own: each pass reports its steps through ServicesWrapper, and the
 * service adds them up.
 */
#include "services/PlayServicesSystems.h"

#include <memory>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"
#include "runtime/core/Services.h"
#include "services/ServicesWrapper.h"

using EAchievementType = ServicesBaseWrapper::EAchievementType;

ServicesSystem::ServicesSystem(Contexts& contexts, Services& services)
    : contexts_(contexts), engine_(*services.engine) {}

void ServicesSystem::Initialize() {
  auto& wrapper = ServicesWrapper::Start(engine_, contexts_);
  // The callback holds a reference to the Global context, not to this system, so the context must
  // still exist when the read answers.
  wrapper.LoadSaves([&global = *contexts_.global] { global.ReplaceCloudProgress(1); });
}

AchievementLegendaryWeapon::AchievementLegendaryWeapon(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::WeaponToInventory().Added()) {}

void AchievementLegendaryWeapon::Execute(const std::vector<GlobalEntity*>& entities) {
  for (GlobalEntity* entity : entities) {
    const SCRWeapon* weapon = nullptr;
    // One unknown weapon must not end the pass: the lookup throws for it, and the loop goes on
    // with the next entity.
    try {
      weapon = SCRWeapons::Instance().Weapon(entity->weaponToInventory()->weaponId, -1);
    } catch (const quarnel::Error&) {
      continue;  // not in the catalogue: not legendary
    }
    if (weapon && weapon->rarity == 2)
      ServicesWrapper::Instance().IncrementAchievement(EAchievementType::GetLegendary, 1);
  }
}

AchievementKillsSystem::AchievementKillsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AllOf(GameMatcher::AI(), GameMatcher::Dead()).Added()) {}

void AchievementKillsSystem::Execute(const std::vector<GameEntity*>& entities) {
  // The batch size is the step count: three enemies that pass the filter in one pass add 3 to each
  // tier. The tiers differ only in their targets of 50, 200 and 500, so all get the same number.
  const int n = static_cast<int>(entities.size());
  auto& wrapper = ServicesWrapper::Instance();
  wrapper.IncrementAchievement(EAchievementType::KillsTier1, n);
  wrapper.IncrementAchievement(EAchievementType::KillsTier2, n);
  wrapper.IncrementAchievement(EAchievementType::KillsTier3, n);
}

AchievementKillBossesSystem::AchievementKillBossesSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::BossKilled().Added()) {}

// The entities are ignored, since the pass itself is the step. The first report already unlocks
// tier 1, whose target is 1; the other two are incremental.
void AchievementKillBossesSystem::Execute(const std::vector<GameEntity*>&) {
  auto& wrapper = ServicesWrapper::Instance();
  wrapper.IncrementAchievement(EAchievementType::KillBossesTier1, 1);
  wrapper.IncrementAchievement(EAchievementType::KillBossesTier2, 1);
  wrapper.IncrementAchievement(EAchievementType::KillBossesTier3, 1);
}

// ServicesSystem is added ahead of the achievement systems because it starts the wrapper they
// report to.
PlayServicesFeature::PlayServicesFeature(Contexts& contexts, Services& services) {
  Add(std::make_shared<ServicesSystem>(contexts, services));
  Add(std::make_shared<AchievementLegendaryWeapon>(contexts));
  Add(std::make_shared<AchievementKillsSystem>(contexts));
  Add(std::make_shared<AchievementKillBossesSystem>(contexts));
}
