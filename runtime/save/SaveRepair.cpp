#include "runtime/save/SaveRepair.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace {
class Repairs {
 public:
  explicit Repairs(const char* record) : record_(record) {}
  void Note(const std::string& what) {
    quarnel::Log::Warning(std::string("Save repaired (") + record_ + "): " + what);
    ++count_;
  }
  int count() const { return count_; }

 private:
  const char* record_;
  int count_ = 0;
};

template <class T>
void RequireList(SaveController::List<T>& list, Repairs& repairs, const char* name,
                 SaveController::List<T> fallback) {
  if (list) return;
  list = std::move(fallback);
  repairs.Note(std::string(name) + " was missing");
}

template <class T>
void Bound(SaveController::List<T>& list, std::size_t max, Repairs& repairs, const char* name) {
  if (!list || list->size() <= max) return;
  list->resize(max);
  repairs.Note(std::string(name) + " cut to " + std::to_string(max) + " entries");
}

bool KnownWeapon(const SaveCatalogue& catalogue, int id) {
  return !catalogue.hasWeapon || catalogue.hasWeapon(id);
}

int HeroLimit(const SaveCatalogue& catalogue) {
  return catalogue.heroCount > 0 ? std::min(catalogue.heroCount, SaveRepair::kMaxHeroes)
                                 : SaveRepair::kMaxHeroes;
}

void NotNegative(int& value, Repairs& repairs, const char* name) {
  if (value >= 0) return;
  repairs.Note(std::string(name) + " " + std::to_string(value) + " refused, set to 0");
  value = 0;
}
}  // namespace

SaveCatalogue& SaveCatalogue::current() {
  static SaveCatalogue catalogue;
  return catalogue;
}

int SaveRepair::Repair(SaveController::Progress& progress, const SaveCatalogue& catalogue) {
  Repairs repairs("GameProgress");
  const int heroes = HeroLimit(catalogue);
  using List = SaveController::List<SaveController::WeaponObj>;
  RequireList(progress.allWeapons, repairs, "allWeapons", std::make_shared<List::element_type>());
  RequireList(progress.equiped, repairs, "equiped", std::make_shared<std::vector<int>>());
  RequireList(progress.charListOpen, repairs, "charListOpen", std::make_shared<std::vector<bool>>(1, true));

  auto& weapons = *progress.allWeapons;
  const auto unusable = [&](const SaveController::WeaponObj& w) {
    return !KnownWeapon(catalogue, w.id) || w.type < 0 || w.type >= heroes;
  };
  if (const auto bad = std::count_if(weapons.begin(), weapons.end(), unusable); bad > 0) {
    std::erase_if(weapons, unusable);
    repairs.Note(std::to_string(bad) + " weapons of unknown ids or heroes dropped");
  }
  Bound(progress.allWeapons, SaveRepair::kMaxWeapons, repairs, "allWeapons");

  if (progress.currentChar < 0 || progress.currentChar >= heroes) {
    repairs.Note("chosen hero " + std::to_string(progress.currentChar) + " is not a hero, set to 0");
    progress.currentChar = 0;
  }
  Bound(progress.equiped, static_cast<std::size_t>(heroes), repairs, "equiped");
  Bound(progress.charListOpen, static_cast<std::size_t>(heroes), repairs, "charListOpen");
  auto& equiped = *progress.equiped;
  for (std::size_t hero = 0; hero < equiped.size(); ++hero) {
    // The equipped key must name a weapon of that hero; otherwise the hero's first weapon (or key 0).
    int first = -1;
    bool found = false;
    for (const auto& w : weapons) {
      if (w.type != static_cast<int>(hero)) continue;
      if (first < 0 || w.primaryId < first) first = w.primaryId;
      found = found || w.primaryId == equiped[hero];
    }
    if (found || (first < 0 && equiped[hero] == 0)) continue;
    const int replacement = std::max(first, 0);
    repairs.Note("equipped key " + std::to_string(equiped[hero]) + " of hero " + std::to_string(hero) +
                 " names no weapon, set to " + std::to_string(replacement));
    equiped[hero] = replacement;
  }
  NotNegative(progress.money, repairs, "money");
  NotNegative(progress.prem, repairs, "prem");
  return repairs.count();
}

int SaveRepair::Repair(SaveController::ShopProgress& shop, const SaveCatalogue& catalogue) {
  Repairs repairs("Shop");
  if (shop.bestWeapon && !KnownWeapon(catalogue, shop.bestWeapon->weapon)) {
    repairs.Note("best offer of unknown weapon " + std::to_string(shop.bestWeapon->weapon) + " dropped");
    shop.bestWeapon.reset();
  }
  if (shop.weapons) {
    const auto unknown = [&](const ShopComponent::WeaponShop& w) {
      return !KnownWeapon(catalogue, w.weapon);
    };
    if (std::erase_if(*shop.weapons, unknown) > 0) repairs.Note("offers of unknown weapons dropped");
  }
  Bound(shop.weapons, SaveRepair::kMaxItems, repairs, "weapons");
  Bound(shop.money, SaveRepair::kMaxItems, repairs, "money");
  return repairs.count();
}

int SaveRepair::Repair(SaveController::ChestProgress& chest) {
  Repairs repairs("Chest");
  using List = SaveController::List<SaveController::ChestProgress::ChestRand>;
  RequireList(chest.rand, repairs, "rand", std::make_shared<List::element_type>());
  Bound(chest.rand, SaveRepair::kMaxItems, repairs, "rand");
  for (auto& kind : *chest.rand) Bound(kind.weightChances, SaveRepair::kMaxItems, repairs, "weightChances");
  return repairs.count();
}

int SaveRepair::Repair(SaveController::DailyProgress& dailies) {
  Repairs repairs("Dailies");
  RequireList(dailies.dailies, repairs, "dailies", std::make_shared<std::vector<DailyObj>>());
  RequireList(dailies.rewardsTaken, repairs, "rewardsTaken", std::make_shared<std::vector<bool>>());
  Bound(dailies.dailies, SaveRepair::kMaxItems, repairs, "dailies");
  Bound(dailies.rewardsTaken, SaveRepair::kMaxItems, repairs, "rewardsTaken");
  return repairs.count();
}
