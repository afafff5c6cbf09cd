/*
 * Tells the type registry which members of the save records are stored and under which names. The
 * JSON and XML forms both look records up through SaveTypeOf, which fills the global registry on
 * its first call, so no separate start-up step is needed.
 */
#include "runtime/save/SaveTypes.h"

#include "data/ComponentJson.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/save/SaveController.h"

// The texts are the stored names. If one is changed, saves written before hold a member that is no
// longer known: it is skipped on reading and the field keeps its default. A new member of a record
// is stored only once it has a Field line here.
void RegisterSaveTypes(quarnel::TypeRegistry& types) {
  RegisterDataTypes(types);
  using Progress = SaveController::Progress;
  types.Register<Progress>("Progress")
      .Field("allWeapons", &Progress::allWeapons)
      .Field("currentChar", &Progress::currentChar)
      .Field("equiped", &Progress::equiped)
      .Field("charListOpen", &Progress::charListOpen)
      .Field("graphicsTier", &Progress::graphicsTier)
      .Field("exp", &Progress::exp)
      .Field("level", &Progress::level)
      .Field("money", &Progress::money)
      .Field("prem", &Progress::prem)
      .Field("progressSet", &Progress::progressSet)
      .Field("stagePassed", &Progress::stagePassed)
      .Field("lang", &Progress::lang)
      .Field("gdpr", &Progress::gdpr);
  using LevelProgress = SaveController::LevelProgress;
  types.Register<LevelProgress>("LevelProgress")
      .Field("bonusCritDmg", &LevelProgress::bonusCritDmg)
      .Field("bonusDmg", &LevelProgress::bonusDmg)
      .Field("bonusHealth", &LevelProgress::bonusHealth)
      .Field("bonusLootEarn", &LevelProgress::bonusLootEarn)
      .Field("bonusSkill", &LevelProgress::bonusSkill)
      .Field("bonusSpeed", &LevelProgress::bonusSpeed)
      .Field("lvlNextUpg", &LevelProgress::lvlNextUpg)
      .Field("upgradeLvl", &LevelProgress::upgradeLvl);
  using ShopProgress = SaveController::ShopProgress;
  types.Register<ShopProgress>("ShopProgress")
      .Field("bestWeapon", &ShopProgress::bestWeapon)
      .Field("money", &ShopProgress::money)
      .Field("dailyProgress", &ShopProgress::dailyProgress)
      .Field("prevDate", &ShopProgress::prevDate)
      .Field("weapons", &ShopProgress::weapons);
  using DailyProgress = SaveController::DailyProgress;
  types.Register<DailyProgress>("DailyProgress")
      .Field("prevDate", &DailyProgress::prevDate)
      .Field("dailies", &DailyProgress::dailies)
      .Field("rewardsTaken", &DailyProgress::rewardsTaken);
  using PlayerSettings = SaveController::PlayerSettings;
  types.Register<PlayerSettings>("PlayerSettings")
      .Field("musicOn", &PlayerSettings::musicOn)
      .Field("soundOn", &PlayerSettings::soundOn)
      .Field("dynamicControlls", &PlayerSettings::dynamicControlls);
}

const quarnel::TypeInfo& SaveTypeOf(const std::type_info& type) {
  quarnel::TypeRegistry& types = quarnel::TypeRegistry::global();
  // A function static, so registration runs once even when several threads arrive together; if it
  // throws, the next call tries again. The comma expression only turns the void call into a value.
  static const bool registered = (RegisterSaveTypes(types), true);
  (void)registered;
  return types.Require(type);
}

const std::string& SaveTypeName(const std::type_info& type) {
  return SaveTypeOf(type).name();
}
