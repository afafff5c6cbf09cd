#pragma once

#include <memory>
#include <vector>

#include "data/values/IdDictionary.h"
#include "data/values/SaveControllerRecords.h"
#include "platform/ecs/IComponent.h"

// Every hero's inventory, equipped weapon and unlocked flag, by hero index.
struct WeaponsEquipComponent : quarnel::ecs::IComponent {
  // One hero: its weapons by weapon key, the key of the equipped one, and whether it is unlocked.
  struct Character {
    IdDictionary<SaveControllerRecords::WeaponObj> weapons;
    int equiped = 0;
    bool opened = false;
  };

  // What the inventory needs of the running game: the weapon configuration, and the chosen hero that -1
  // names. Its owner installs it at start-up.
  class HeroCatalogue {
   public:
    virtual int HeroCount() const = 0;
    // Id of the first weapon of hero `hero`'s weapon pack.
    virtual int FirstWeaponId(int hero) const = 0;
    // The hero the player has chosen (the Global ChoosenHero).
    virtual int ChosenHero() const = 0;

   protected:
    ~HeroCatalogue() = default;
  };
  // The catalogue is not owned; pass nullptr to uninstall it.
  static void SetHeroCatalogue(const HeroCatalogue* catalogue);
  // The installed catalogue; null when none is.
  static const HeroCatalogue* InstalledHeroCatalogue();

  std::shared_ptr<std::vector<std::shared_ptr<Character>>> chars;

  // The entry of hero `character` (-1: the hero catalogue's chosen hero), appending entries for the heroes up
  // to it, each holding the first weapon of its pack under key 0. Fails for an index below -1 and for one the
  // hero catalogue does not have. Filling in those first-weapon entries is not a change of the inventory, so
  // the const form may do it too; editing an entry goes through the mutable form.
  Character& GetChar(int character);
  const Character& GetChar(int character) const;
  // A new list of hero `type`'s weapons, or of every hero's weapons hero by hero for -1. Fails for an index
  // without an entry.
  std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>> Weapons(int type) const;

 private:
  Character& Entry(int character) const;
};
