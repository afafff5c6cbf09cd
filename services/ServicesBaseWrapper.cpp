/*
 * Holds what does not depend on a particular games service: the achievement table and the takeover
 * of a loaded cloud copy into the Global components. Derived wrappers supply sign-in and
 * transport, and finish the takeover in OnCloudProgressApplied.
 */
#include "services/ServicesBaseWrapper.h"

#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "meta/inventory/AddWeapons.h"
#include "platform/core/Log.h"
#include "services/ServicesSettings.h"

std::vector<ServicesBaseWrapper::Achievement> ServicesBaseWrapper::Achievements() {
  const auto& ids = ServicesSettings::Instance().achievements;
  const auto make = [&ids](EAchievementType type, int value) {
    // Indexed by the enum's number, not by the position in the list below: GetLegendary comes
    // first there but reads entry 6. The settings therefore need seven entries in enum order.
    return Achievement{type, ids[static_cast<int>(type)].id, value};
  };
  return {make(EAchievementType::GetLegendary, 1),    make(EAchievementType::KillsTier1, 50),
          make(EAchievementType::KillsTier2, 200),    make(EAchievementType::KillsTier3, 500),
          make(EAchievementType::KillBossesTier1, 1), make(EAchievementType::KillBossesTier2, 2),
          make(EAchievementType::KillBossesTier3, 3)};
}

void ServicesBaseWrapper::ShowAchievements() {
  // The list is requested without waiting for the answer, so the player may still be signed out at
  // that point.
  if (!IsLoggedIn()) Connect();
  quarnel::Log::Message("Show achievements");
  ShowAchievementsUI();
}

void ServicesBaseWrapper::SetCloudProgress(Contexts& contexts) {
  if (!LoadedCloudProgress) return;
  // These are references into the loaded copy, not duplicates, so LoadedCloudProgress must not be
  // reset until the function ends.
  const CloudProgress& cloud = *LoadedCloudProgress;
  const auto& levels = cloud.levelProgress;
  const auto& progress = cloud.progress;
  const auto& dailies = cloud.dailyProgress;
  GlobalContext& global = *contexts.global;
  global.ReplaceLevelStats(levels.bonusDmg, levels.bonusCritDmg, levels.bonusLootEarn, levels.bonusHealth,
                           levels.bonusSkill, levels.bonusSpeed, levels.upgradeLvl, levels.lvlNextUpg);
  global.ReplaceLevel(progress.level, progress.exp);
  global.ReplaceDifficult(progress.stagePassed);
  global.ReplaceChoosenHero(progress.currentChar);
  global.ReplaceChestProgress(cloud.chestProgress.rand);
  global.ReplaceMoney(progress.money);
  global.ReplaceDailyTask(dailies.prevDate, dailies.dailies, dailies.rewardsTaken);
  global.ReplacePremium(progress.prem);
  AddWeapons(global, *progress.allWeapons, *progress.equiped, *progress.charListOpen, SCRWeapons::Instance());
  // Comes last, so the wrapper adjusts its live save after the components and weapons have been
  // handed over.
  OnCloudProgressApplied();
}
