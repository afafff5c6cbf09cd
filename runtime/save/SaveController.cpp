#include "runtime/save/SaveController.h"

#include "runtime/save/SaveBaseControllerImpl.h"
#include "runtime/save/SaveRepair.h"

template class SaveBaseController<SaveController>;

SaveController::WeaponObj SaveController::CreateDefaultWeapon() {
  WeaponObj weapon;
  weapon.id = 0;
  weapon.level = 0;
  weapon.damage = 10;
  return weapon;
}

void SaveController::Init() {
  if (GameProgress.progressSet) return;
  LvlProgress = LevelProgress();
  Shop = ShopProgress();
  GameProgress = Progress();
  Chest = ChestProgress();
  Dailies = DailyProgress();
  GameProgress.progressSet = true;
  GameProgress.allWeapons = std::make_shared<std::vector<WeaponObj>>(1, CreateDefaultWeapon());
}

void SaveController::AfterLoad() {
  const SaveCatalogue& catalogue = SaveCatalogue::current();
  if (!catalogue.hasWeapon)
    quarnel::Log::Warning("Save check: no weapon catalogue given, weapon ids are not checked");
  SaveRepair::Repair(GameProgress, catalogue);
  SaveRepair::Repair(Shop, catalogue);
  SaveRepair::Repair(Chest);
  SaveRepair::Repair(Dailies);
}
