#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/save/SaveController.h"

// What stored progress is checked against. Without a weapon check, ids are not checked; without a hero
// count, hero indices are only bounded by kMaxHeroes.
struct SaveCatalogue {
  std::function<bool(int weaponId)> hasWeapon;
  int heroCount = 0;

  // Set by the game before the save is first used.
  static SaveCatalogue& current();
};

// Repairs of stored or downloaded records that the game could not use safely; every repair is logged as a
// warning. Each returns the number of repairs made.
namespace SaveRepair {

inline constexpr int kMaxHeroes = 64;
inline constexpr std::size_t kMaxWeapons = 4096;
inline constexpr std::size_t kMaxItems = 256;

// Keeps weapons of unknown ids as stored (the inventory leaves them out), drops known weapons of unknown
// heroes, bounds the lists, puts the chosen hero and the equipped keys (on shown weapons) back
// inside the catalogue and replaces missing lists. Numbers the game cannot compute with (ProgressLimits)
// are refused (set to their default) or, for levels beyond the last, set to the last level.
int Repair(SaveController::Progress& progress, const SaveCatalogue& catalogue);
int Repair(SaveController::LevelProgress& levels);
int Repair(SaveController::ShopProgress& shop, const SaveCatalogue& catalogue);
int Repair(SaveController::ChestProgress& chest);
int Repair(SaveController::DailyProgress& dailies);

// The first number Repair would refuse rather than keep ("progress.money -5 is outside 0..N"); none when
// every number is usable or only needs a level set to the last.
std::optional<std::string> Refused(const SaveController::Progress& progress);
std::optional<std::string> Refused(const SaveController::LevelProgress& levels);

}  // namespace SaveRepair
