/*
 * Instantiates the save template for the player's records and brings them into a usable state
 * after loading. AfterLoad repairs what was read; Init then uses the load state of GameProgress to
 * choose between a full new start, fresh progress alone and a small set-up repair. Both change
 * only the records in memory and leave it to a later save to store them.
 */
#include "runtime/save/SaveController.h"

#include "runtime/save/SaveBaseControllerImpl.h"
#include "runtime/save/SaveRepair.h"

// Emits the template's ordinary members here, so that files including only SaveController.h can
// link to them.
template class SaveBaseController<SaveController>;

SaveController::WeaponObj SaveController::CreateDefaultWeapon() {
  WeaponObj weapon;
  weapon.id = 0;
  weapon.level = 0;
  weapon.damage = 10;
  return weapon;
}

SaveController::Progress SaveController::FreshProgress() {
  Progress progress;
  // Without this flag the next load would send the record into the set-up repair in Init.
  progress.progressSet = true;
  progress.allWeapons = std::make_shared<std::vector<WeaponObj>>(1, CreateDefaultWeapon());
  return progress;
}

template <class R>
void SaveController::ResetForNewPlayer(std::string_view slot, R& record) {
  // Makes no second copy when the text was already kept, as after an unreadable load or a repair
  // in AfterLoad.
  BackUpStored(slot, record, "reset for a new player");
  record = R();
}

void SaveController::Init() {
  switch (LoadState("GameProgress")) {
    case SlotState::Missing:
      // A new player: every record but the settings starts afresh.
      ResetForNewPlayer("LvlProgress", LvlProgress);
      ResetForNewPlayer("Shop", Shop);
      ResetForNewPlayer("Chest", Chest);
      ResetForNewPlayer("Dailies", Dailies);
      GameProgress = FreshProgress();
      break;
    case SlotState::Unreadable:
      // Kept while loading; the other records are readable progress and stay.
      GameProgress = FreshProgress();
      break;
    case SlotState::Loaded:
      if (!GameProgress.progressSet) {
        BackUpStored("GameProgress", GameProgress, "progress set-up repaired");
        GameProgress.progressSet = true;
        // Only an empty list gets the starting weapon, so weapons already owned stay as they are.
        if (GameProgress.allWeapons->empty()) GameProgress.allWeapons->push_back(CreateDefaultWeapon());
      }
      break;
  }
}

template <class R, class... Catalogue>
void SaveController::RepairLoaded(std::string_view slot, R& record, const Catalogue&... catalogue) {
  // The store still holds the text as loaded; the repaired record reaches it only with the next save.
  if (SaveRepair::Repair(record, catalogue...) > 0) BackUpStored(slot, record, "repaired on load");
}

void SaveController::AfterLoad() {
  const SaveCatalogue& catalogue = SaveCatalogue::current();
  if (!catalogue.hasWeapon)
    quarnel::Log::Warning("Save check: no weapon catalogue given, weapon ids are not checked");
  // Only GameProgress and Shop are checked against the catalogue; Settings has no repair step.
  RepairLoaded("GameProgress", GameProgress, catalogue);
  RepairLoaded("LvlProgress", LvlProgress);
  RepairLoaded("Shop", Shop, catalogue);
  RepairLoaded("Chest", Chest);
  RepairLoaded("Dailies", Dailies);
}
