/*
 * Looks up heroes' inventories by index and creates missing entries on demand. Both GetChar forms
 * go through Entry, which resolves -1, checks the index against the installed catalogue and grows
 * the list; Weapons only reads what is already there. The catalogue is shared by all records and
 * must be installed before -1 is used or an entry has to be added.
 */
#include "data/components/WeaponsEquipComponent.h"

#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"

namespace {
// Not owned: the catalogue must stay alive until it is replaced or uninstalled with nullptr.
const WeaponsEquipComponent::HeroCatalogue* heroCatalogue = nullptr;
}  // namespace

void WeaponsEquipComponent::SetHeroCatalogue(const HeroCatalogue* catalogue) {
  heroCatalogue = catalogue;
}

const WeaponsEquipComponent::HeroCatalogue* WeaponsEquipComponent::InstalledHeroCatalogue() {
  return heroCatalogue;
}

WeaponsEquipComponent::Character& WeaponsEquipComponent::GetChar(int character) {
  return Entry(character);
}

const WeaponsEquipComponent::Character& WeaponsEquipComponent::GetChar(int character) const {
  return Entry(character);
}

// The entries are held by pointer, so a const record can still fill in the missing ones.
WeaponsEquipComponent::Character& WeaponsEquipComponent::Entry(int character) const {
  if (character == -1) {
    if (!heroCatalogue)
      throw quarnel::Error("No hero catalogue to name the chosen hero.",
                           "Install the game's catalogue with WeaponsEquipComponent::SetHeroCatalogue.");
    character = heroCatalogue->ChosenHero();
  }
  // Runs after -1 is resolved, so a negative index from ChosenHero is refused here too.
  if (character < 0)
    throw quarnel::Error("No hero " + std::to_string(character) + " in the inventory.",
                         "Use a hero index from 0, or -1 for the chosen hero.");
  // Records are made by their pool, never as const objects: the list itself may be made here.
  if (!chars)
    const_cast<WeaponsEquipComponent*>(this)->chars =
        std::make_shared<std::vector<std::shared_ptr<Character>>>();
  if (character >= static_cast<int>(chars->size())) {
    // Stored data may name any index; only heroes of the catalogue get an inventory.
    if (!heroCatalogue)
      throw quarnel::Error(
          "No hero catalogue to add hero " + std::to_string(character) + " to the inventory.",
          "Install the weapon configuration with WeaponsEquipComponent::SetHeroCatalogue.");
    // Checked before the loop, so a refused index adds no entries: with 4 heroes, index 4 fails
    // and 3 passes.
    if (character >= heroCatalogue->HeroCount())
      throw quarnel::Error("Hero " + std::to_string(character) + " is not in the hero catalogue (" +
                               std::to_string(heroCatalogue->HeroCount()) + " heroes).",
                           "The stored progress names a hero this game does not have.");
  }
  // Fills every gap so that list position equals hero index: with one entry present, asking for
  // hero 3 appends heroes 1, 2 and 3.
  while (character >= static_cast<int>(chars->size())) {
    const int hero = static_cast<int>(chars->size());
    auto entry = std::make_shared<Character>();
    SaveControllerRecords::WeaponObj weapon;
    weapon.id = heroCatalogue->FirstWeaponId(hero);
    weapon.type = hero;
    // The new weapon's primaryId is 0 and the dictionary is empty, so it is stored under key 0,
    // which matches the default `equiped`.
    entry->weapons.AddUnique(weapon);
    chars->push_back(std::move(entry));
  }
  // The entry is held by pointer, so this reference stays valid when the list grows later.
  return *(*chars)[character];
}

std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>> WeaponsEquipComponent::Weapons(
    int type) const {
  auto out = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>();
  // A missing list counts as no heroes: -1 then gives an empty result and any other type fails.
  const int count = chars ? static_cast<int>(chars->size()) : 0;
  if (type == -1) {
    for (int hero = 0; hero < count; ++hero)
      for (const auto& [key, weapon] : (*chars)[hero]->weapons) out->push_back(weapon);
    return out;
  }
  if (type < 0 || type >= count)
    throw quarnel::Error(
        "No hero " + std::to_string(type) + " in the inventory (" + std::to_string(count) + " heroes).",
        "Use an index of an existing entry, or -1 for every hero.");
  for (const auto& [key, weapon] : (*chars)[type]->weapons) out->push_back(weapon);
  return out;
}
