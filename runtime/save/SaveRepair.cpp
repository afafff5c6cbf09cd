/*
 * Brings stored save records into a shape and range the game can work with, and counts what had to
 * change. Each Repair overload edits its record in place, hands one Repairs object through the
 * helpers and returns its count, so 0 means the record was left as it was. Missing lists are
 * filled in or skipped before anything dereferences them. The Refused overloads change nothing;
 * they test against the same Range constants, so both sides agree on which numbers are refused.
 */
#include "runtime/save/SaveRepair.h"

#include <algorithm>
#include <string>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/values/ProgressLimits.h"
#include "platform/core/Log.h"

namespace {
// Counts notes, not entries: three weapons dropped in one step make one log line and raise the
// count by 1.
class Repairs {
 public:
  explicit Repairs(const char* record) : record_(record) {}
  void Note(const std::string& what) {
    quarnel::Log::Warning(std::string("Save repaired (") + record_ + "): " + what);
    ++count_;
  }
  int count() const { return count_; }

 private:
  // Only the pointer is kept, so the text must outlive this object; the callers pass string
  // literals.
  const char* record_;
  int count_ = 0;
};

// Only a null list counts as missing; an empty one is kept without a note.
template <class T>
void RequireList(SaveController::List<T>& list, Repairs& repairs, const char* name,
                 SaveController::List<T> fallback) {
  if (list) return;
  list = std::move(fallback);
  repairs.Note(std::string(name) + " was missing");
}

// Entries past `max` are lost from the end: with a max of 256, a list of 300 loses its last 44. A
// null list stays null, so callers that need one run RequireList first.
template <class T>
void Bound(SaveController::List<T>& list, std::size_t max, Repairs& repairs, const char* name) {
  if (!list || list->size() <= max) return;
  list->resize(max);
  repairs.Note(std::string(name) + " cut to " + std::to_string(max) + " entries");
}

bool KnownWeapon(const SaveCatalogue& catalogue, int id) {
  return !catalogue.hasWeapon || catalogue.hasWeapon(id);
}

// The result is at least 1, so hero 0 is inside the limit and can replace a bad choice. A count of
// 3 gives 3, while 0 and 100 both give 64.
int HeroLimit(const SaveCatalogue& catalogue) {
  return catalogue.heroCount > 0 ? std::min(catalogue.heroCount, SaveRepair::kMaxHeroes)
                                 : SaveRepair::kMaxHeroes;
}

// What the game's formulas can compute for a number. A value below `min`, or above `max` when
// `clampAbove` is false, is refused and set to `fallback`; with `clampAbove` a value above `max` becomes
// `max`, which keeps the progress it stands for.
struct Range {
  const char* name;
  int min;
  int max;
  int fallback;
  bool clampAbove;

  // Not the same as being out of range: a level above its max is out of range but not refused,
  // because clampAbove is set.
  bool Refuses(int value) const { return value < min || (value > max && !clampAbove); }
  std::string Describe(int value) const {
    return std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
           std::to_string(max);
  }
};

// Each fallback here equals its min, so a repaired number passes the next check and is not noted
// again.
constexpr Range kLevel{"level", 1, ProgressLimits::kMaxLevel, 1, true};
constexpr Range kExp{"exp", 0, ProgressLimits::kMaxExp, 0, false};
constexpr Range kMoney{"money", 0, ProgressLimits::kMaxCurrency, 0, false};
constexpr Range kPrem{"prem", 0, ProgressLimits::kMaxCurrency, 0, false};
constexpr Range kWeaponLevel{"weapon level", 0, ProgressLimits::kMaxWeaponLevel, 0, true};
constexpr Range kUpgradeLvl{"upgradeLvl", 1, ProgressLimits::kMaxLevel, 1, true};

void KeepInRange(int& value, const Range& range, Repairs& repairs) {
  if (value >= range.min && value <= range.max) return;
  const bool refused = range.Refuses(value);
  const int replacement = refused ? range.fallback : range.max;
  // Noted before the value is overwritten, since the note quotes the old number. Money of -5 is
  // refused and becomes 0; a level one above kMaxLevel becomes kMaxLevel.
  repairs.Note(range.Describe(value) + (refused ? ", refused, set to " : ", set to the last, ") +
               std::to_string(replacement));
  value = replacement;
}

// Weapon levels beyond the last become the last; a negative one is refused. One note for the list.
template <class W>
void KeepWeaponLevels(std::vector<W>& weapons, Repairs& repairs, const char* list) {
  int first = 0;
  std::size_t count = 0;
  for (W& w : weapons) {
    if (w.level >= kWeaponLevel.min && w.level <= kWeaponLevel.max) continue;
    if (count++ == 0) first = w.level;
    w.level = kWeaponLevel.Refuses(w.level) ? kWeaponLevel.fallback : kWeaponLevel.max;
  }
  if (count > 0)
    repairs.Note(std::string(list) + ": " + std::to_string(count) + " weapon levels outside 0.." +
                 std::to_string(kWeaponLevel.max) + " (first " + std::to_string(first) +
                 ") set to 0 below and to the last above");
}

std::string Prefixed(const char* record, const std::string& what) {
  return std::string(record) + "." + what;
}
}  // namespace

// One object for the whole program, built on the first call. Until it is filled in it has no
// weapon check and a hero count of 0, so every id passes and the hero limit is kMaxHeroes.
SaveCatalogue& SaveCatalogue::current() {
  static SaveCatalogue catalogue;
  return catalogue;
}

// The order matters: equipped keys are matched against the weapons left after dropping and
// cutting, so a key that named a removed weapon is replaced in the same pass.
int SaveRepair::Repair(SaveController::Progress& progress, const SaveCatalogue& catalogue) {
  Repairs repairs("GameProgress");
  const int heroes = HeroLimit(catalogue);
  using List = SaveController::List<SaveController::WeaponObj>;
  RequireList(progress.allWeapons, repairs, "allWeapons", std::make_shared<List::element_type>());
  RequireList(progress.equiped, repairs, "equiped", std::make_shared<std::vector<int>>());
  // The parentheses make a list of one entry that is true, so only index 0 is open.
  RequireList(progress.charListOpen, repairs, "charListOpen", std::make_shared<std::vector<bool>>(1, true));

  auto& weapons = *progress.allWeapons;
  // A weapon of an id the content lacks (an older save, changed content) is the player's all the same: it
  // stays as stored, and the inventory leaves it out.
  const auto unusable = [&](const SaveController::WeaponObj& w) {
    return KnownWeapon(catalogue, w.id) && (w.type < 0 || w.type >= heroes);
  };
  if (const auto bad = std::count_if(weapons.begin(), weapons.end(), unusable); bad > 0) {
    std::erase_if(weapons, unusable);
    repairs.Note(std::to_string(bad) + " weapons of unknown heroes dropped");
  }
  // Cut after the drop, so that unusable weapons do not take the places of usable ones.
  Bound(progress.allWeapons, SaveRepair::kMaxWeapons, repairs, "allWeapons");

  if (progress.currentChar < 0 || progress.currentChar >= heroes) {
    repairs.Note("chosen hero " + std::to_string(progress.currentChar) + " is not a hero, set to 0");
    progress.currentChar = 0;
  }
  Bound(progress.equiped, static_cast<std::size_t>(heroes), repairs, "equiped");
  Bound(progress.charListOpen, static_cast<std::size_t>(heroes), repairs, "charListOpen");
  auto& equiped = *progress.equiped;
  for (std::size_t hero = 0; hero < equiped.size(); ++hero) {
    // The equipped key must name a shown weapon of that hero; otherwise the hero's first one (or key 0).
    int first = -1;
    bool found = false;
    for (const auto& w : weapons) {
      if (w.type != static_cast<int>(hero) || !KnownWeapon(catalogue, w.id)) continue;
      if (first < 0 || w.primaryId < first) first = w.primaryId;
      found = found || w.primaryId == equiped[hero];
    }
    // A hero with no weapon and key 0 already has what a repair would set; without this test every
    // load would note it again.
    if (found || (first < 0 && equiped[hero] == 0)) continue;
    const int replacement = std::max(first, 0);
    repairs.Note("equipped key " + std::to_string(equiped[hero]) + " of hero " + std::to_string(hero) +
                 " names no weapon, set to " + std::to_string(replacement));
    equiped[hero] = replacement;
  }
  KeepWeaponLevels(weapons, repairs, "allWeapons");
  KeepInRange(progress.level, kLevel, repairs);
  KeepInRange(progress.exp, kExp, repairs);
  KeepInRange(progress.money, kMoney, repairs);
  KeepInRange(progress.prem, kPrem, repairs);
  return repairs.count();
}

int SaveRepair::Repair(SaveController::LevelProgress& levels) {
  Repairs repairs("LvlProgress");
  KeepInRange(levels.upgradeLvl, kUpgradeLvl, repairs);
  return repairs.count();
}

std::optional<std::string> SaveRepair::Refused(const SaveController::Progress& progress) {
  for (const auto& [range, value] : {std::pair{kLevel, progress.level}, std::pair{kExp, progress.exp},
                                     std::pair{kMoney, progress.money}, std::pair{kPrem, progress.prem}})
    if (range.Refuses(value)) return Prefixed("progress", range.Describe(value));
  // The record may not have been repaired yet, so the list can still be null here.
  if (progress.allWeapons)
    for (const auto& w : *progress.allWeapons)
      if (kWeaponLevel.Refuses(w.level))
        return Prefixed("progress.allWeapons", kWeaponLevel.Describe(w.level));
  return std::nullopt;
}

std::optional<std::string> SaveRepair::Refused(const SaveController::LevelProgress& levels) {
  if (kUpgradeLvl.Refuses(levels.upgradeLvl))
    return Prefixed("levelProgress", kUpgradeLvl.Describe(levels.upgradeLvl));
  return std::nullopt;
}

int SaveRepair::Repair(SaveController::ShopProgress& shop, const SaveCatalogue& catalogue) {
  Repairs repairs("Shop");
  if (shop.bestWeapon && !KnownWeapon(catalogue, shop.bestWeapon->weapon)) {
    repairs.Note("best offer of unknown weapon " + std::to_string(shop.bestWeapon->weapon) + " dropped");
    shop.bestWeapon.reset();
  }
  // Unlike the lists of Progress, a missing offer list stays missing and is not noted.
  if (shop.weapons) {
    const auto unknown = [&](const ShopComponent::WeaponShop& w) {
      return !KnownWeapon(catalogue, w.weapon);
    };
    if (std::erase_if(*shop.weapons, unknown) > 0) repairs.Note("offers of unknown weapons dropped");
  }
  Bound(shop.weapons, SaveRepair::kMaxItems, repairs, "weapons");
  if (shop.weapons) KeepWeaponLevels(*shop.weapons, repairs, "weapons");
  if (shop.bestWeapon) {
    // KeepWeaponLevels works on a vector, so the single offer goes through a list of one and is
    // copied back.
    std::vector<ShopComponent::WeaponShop> best{*shop.bestWeapon};
    KeepWeaponLevels(best, repairs, "bestWeapon");
    shop.bestWeapon = best.front();
  }
  Bound(shop.money, SaveRepair::kMaxItems, repairs, "money");
  return repairs.count();
}

int SaveRepair::Repair(SaveController::ChestProgress& chest) {
  Repairs repairs("Chest");
  using List = SaveController::List<SaveController::ChestProgress::ChestRand>;
  RequireList(chest.rand, repairs, "rand", std::make_shared<List::element_type>());
  Bound(chest.rand, SaveRepair::kMaxItems, repairs, "rand");
  // Relies on RequireList above for a non-null rand. A null weightChances stays null, and each one
  // that is cut adds its own note.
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
