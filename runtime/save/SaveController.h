#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/generated/components/GlobalComponents.h"
#include "data/values/SaveControllerRecords.h"
#include "data/values/ShopValues.h"
#include "runtime/save/SaveBaseController.h"

// The player's progress: six records, each stored as the JSON of its record under
// "SaveController+<record class>+<slot>". Lists are shared with the Global components that mirror them.
class SaveController : public SaveBaseController<SaveController>, public SaveControllerRecords {
 public:
  template <class T>
  using List = std::shared_ptr<std::vector<T>>;

  struct Progress {
    List<WeaponObj> allWeapons = std::make_shared<std::vector<WeaponObj>>();
    int currentChar = 0;
    List<int> equiped = std::make_shared<std::vector<int>>();  // per hero, the primaryId of its weapon
    List<bool> charListOpen = std::make_shared<std::vector<bool>>(1, true);
    int graphicsTier = 2;
    int exp = 0;
    int level = 1;
    int money = 0;
    int prem = 0;
    bool progressSet = false;
    int stagePassed = 0;
    std::optional<std::string> lang;  // none until a language is chosen
    int gdpr = 0;
  };

  struct LevelProgress {
    double bonusCritDmg = 0;
    double bonusDmg = 0;
    double bonusHealth = 0;
    double bonusLootEarn = 0;
    double bonusSkill = 0;
    double bonusSpeed = 0;
    int lvlNextUpg = -1;
    int upgradeLvl = 1;
  };

  // None until the shop builds its first stock.
  struct ShopProgress {
    std::optional<ShopComponent::WeaponShop> bestWeapon;
    List<ShopComponent::MoneyShop> money;
    int dailyProgress = 0;
    std::string prevDate;
    List<ShopComponent::WeaponShop> weapons;
  };

  struct DailyProgress {
    std::string prevDate;
    List<DailyObj> dailies = std::make_shared<std::vector<DailyObj>>();
    List<bool> rewardsTaken = std::make_shared<std::vector<bool>>();
  };

  struct PlayerSettings {
    bool musicOn = true;
    bool soundOn = true;
    int dynamicControlls = 0;
  };

  static constexpr const char* kName = "SaveController";

  Progress GameProgress;
  LevelProgress LvlProgress;
  ShopProgress Shop;
  ChestProgress Chest;
  DailyProgress Dailies;
  PlayerSettings Settings;

  // The starting weapon: entry 0 of the weapon configuration, level 0, damage 10.
  static WeaponObj CreateDefaultWeapon();

  // A new player (no stored GameProgress) gets fresh progress in every record but Settings; an unreadable
  // GameProgress is replaced by fresh progress alone, the other records stay. Every stored text that is
  // replaced is kept under a backup key first.
  void Init() override;

  // The slots in declaration order: visit(slotName, record).
  template <class V>
  void VisitSlots(V&& visit) {
    visit("GameProgress", GameProgress);
    visit("LvlProgress", LvlProgress);
    visit("Shop", Shop);
    visit("Chest", Chest);
    visit("Dailies", Dailies);
    visit("Settings", Settings);
  }

 protected:
  // Validates what was read against the catalogue; a repaired record's stored text is kept first.
  void AfterLoad() override;

 private:
  // GameProgress of a new player: set up, with the starting weapon.
  static Progress FreshProgress();
  template <class R>
  void ResetForNewPlayer(std::string_view slot, R& record);
  template <class R, class... Catalogue>
  void RepairLoaded(std::string_view slot, R& record, const Catalogue&... catalogue);
};
