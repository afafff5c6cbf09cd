#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/config/SCRWeapon.h"

class ContentCatalogue;

// The weapon catalogue ("Configs/CNFWeapons"): one pack per weapon type, which is the hero index.
class SCRWeapons {
 public:
  static constexpr std::string_view Path = "Configs/CNFWeapons";

  // The definitions of one weapon type, in file order.
  struct WeaponsPack {
    std::vector<std::shared_ptr<SCRWeapon>> weapons;
  };
  std::vector<WeaponsPack> _weapons;

  // The weapons of the current content catalogue, loaded on first use; owned by that catalogue and valid
  // while it lives, as are the definitions the lookups below return.
  static SCRWeapons& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRWeapons> Load(ContentCatalogue& content);

  // Reads a catalogue from the text of a configuration file and checks each entry on its own (ids unique,
  // `type` equal to the pack index, fireRate > 0, rarity 0..2, speedBullet > 0 and countShoots >= 1 for
  // ranged weapons). `file` names the file in errors.
  static std::shared_ptr<SCRWeapons> Parse(std::string_view text, std::string_view file);

  // Type -1: the definition of the id, failing when the catalogue has none. Otherwise the first definition
  // of pack `type` with that id, or null (also for a type without a pack).
  const SCRWeapon* Weapon(int id, int type);
  // The definition of the id in any pack, or null: for ids that come from saves and rewards.
  const SCRWeapon* Find(int id);
  // The definitions of a rarity, of every pack in order (type -1) or of one pack.
  std::vector<const SCRWeapon*> WeaponsRare(int rare, int type) const;
  // Builds the id dictionary once; a repeated id fails.
  void InitWeapons();

 private:
  std::unique_ptr<std::unordered_map<int, const SCRWeapon*>> _weaponsIds;
};
