/*
 * Loads the combat catalogues, checks them against each other and the resources, and publishes
 * them to the inventory and the save checks. LoadCombatConfig runs these steps in that order, so a
 * throwing check leaves the published lookups as they were. Publishing goes through a
 * CombatCatalogueLink, which holds references to the weapons, the heroes and the global context
 * instead of copies. The content catalogue owns the link, and the link's destructor withdraws what
 * it published.
 */
#include "combat/config/CombatConfig.h"

#include <memory>
#include <string>

#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "data/Contexts.h"
#include "data/components/WeaponsEquipComponent.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Resources.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/blueprints/EntityTemplate.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/save/SaveRepair.h"

using quarnel::Json;

namespace {
// Being noreturn matters to the callers: after a null test that ends in Fail they dereference the
// pointer with no else branch.
[[noreturn]] void Fail(const SCRWeapon& weapon, const std::string& rule) {
  const std::string file(SCRWeapons::Path);
  throw quarnel::Error(file + ": weapon " + std::to_string(weapon.id) + ": " + rule,
                       "Fix the entry in " + file + ".");
}

// Searches depth first, an object's own components before its children, and stops at the first
// match. Lists that are absent or not arrays count as empty.
bool HasComponent(const Json& object, const std::string& type) {
  if (auto list = object.find("components"); list != object.end() && list->is_array())
    for (const Json& component : *list)
      if (component.is_object() && component.value("type", "") == type) return true;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children)
      if (child.is_object() && HasComponent(child, type)) return true;
  return false;
}

// Stops at the first broken rule. A SplitBullet object without "charges" reads as 0 and therefore
// fails, just like an explicit 0.
void CheckBlueprints(const SCRWeapon& weapon, EntitySaveLoader& blueprints) {
  for (const std::string& name : weapon.blueprints) {
    const EntityTemplate* blueprint = blueprints.GetTemplate(name);
    if (!blueprint) Fail(weapon, "the blueprint \"" + name + "\" does not exist");
    const Json& components = blueprint->Components;
    if (auto split = components.find("SplitBullet"); split != components.end() && split->is_object())
      if (split->value("charges", 0) < 1)
        Fail(weapon, "the blueprint \"" + name + "\" needs SplitBullet charges >= 1");
    // The aura reads the melee stats of the weapon.
    if (components.contains("RadiusUlti") && !weapon.IsMelee())
      Fail(weapon, "the blueprint \"" + name + "\" (RadiusUlti) needs a melee weapon");
  }
}

// One content catalogue's weapons and heroes as the inventory and the save checks read them. The catalogue
// keeps it, so it ends with the content it points into and takes itself out of both on the way.
class CombatCatalogueLink final : public WeaponsEquipComponent::HeroCatalogue {
 public:
  CombatCatalogueLink(const SCRWeapons& weapons, const SCRPlayer& players, GlobalContext& global)
      : _weapons(weapons), _players(players), _global(global) {}
  // Withdraws each registration only if it is still this link's own. When a second link was
  // installed before the first one ends, the first leaves the second's lookups in place.
  ~CombatCatalogueLink() {
    if (WeaponsEquipComponent::InstalledHeroCatalogue() == this)
      WeaponsEquipComponent::SetHeroCatalogue(nullptr);
    if (saveLink == this) {
      SaveCatalogue::current() = {};
      saveLink = nullptr;
    }
  }
  // Install publishes this object's address, which a copy would not share, so copying is ruled
  // out.
  CombatCatalogueLink(const CombatCatalogueLink&) = delete;
  CombatCatalogueLink& operator=(const CombatCatalogueLink&) = delete;

  int HeroCount() const override { return static_cast<int>(_players.players.size()); }
  int FirstWeaponId(int hero) const override {
    // at() throws for a hero past the last pack; a negative hero turns into a huge index and
    // throws as well.
    const auto& pack = _weapons._weapons.at(static_cast<std::size_t>(hero)).weapons;
    // Tested because front() on an empty pack is undefined.
    if (pack.empty()) throw quarnel::Error("hero " + std::to_string(hero) + " has no weapons");
    return pack.front()->id;
  }
  int ChosenHero() const override {
    if (!_global.hasChoosenHero())
      throw quarnel::Error("the chosen hero is not known yet",
                           "Set the Global ChoosenHero before asking for it.");
    return _global.choosenHero()->choosenHero;
  }

  void Install() {
    WeaponsEquipComponent::SetHeroCatalogue(this);
    SaveCatalogue& save = SaveCatalogue::current();
    // A snapshot taken at installation, whereas hasWeapon below searches the packs on each call.
    save.heroCount = HeroCount();
    // The lambda captures this, so it may only be called while the link lives; the destructor
    // empties it for that reason.
    save.hasWeapon = [this](int id) {
      for (const auto& pack : _weapons._weapons)
        for (const auto& weapon : pack.weapons)
          if (weapon->id == id) return true;
      return false;
    };
    // Records the owner separately, since a stored lambda cannot be compared with a link.
    saveLink = this;
  }

 private:
  // The link whose lookups the save checks hold; they are emptied when it ends.
  static inline const CombatCatalogueLink* saveLink = nullptr;

  const SCRWeapons& _weapons;
  const SCRPlayer& _players;
  GlobalContext& _global;
};
}  // namespace

void CheckCombatConfig(SCRWeapons& weapons, const SCRPlayer& players, quarnel::Resources& resources,
                       EntitySaveLoader& blueprints) {
  const std::string file(SCRWeapons::Path);
  // Heroes index the packs, so too few packs would leave a hero without one: 3 packs for 4 heroes
  // fail, 5 for 4 pass. Surplus packs still go through the checks below.
  if (weapons._weapons.size() < players.players.size()) {
    throw quarnel::Error(file + ": catalogue: " + std::to_string(weapons._weapons.size()) + " packs for " +
                             std::to_string(players.players.size()) + " heroes in " +
                             std::string(SCRPlayer::Path),
                         "Give every hero a weapon pack.");
  }
  for (const auto& pack : weapons._weapons) {
    for (const auto& weapon : pack.weapons) {
      // Hero 0's skill and the attack-speed buff read the ranged stats.
      if (weapon->type == 0 && weapon->IsMelee()) Fail(*weapon, "hero 0's pack holds only ranged weapons");
      const quarnel::ObjectTemplate* model = resources.LoadTemplate("Weapons/" + weapon->objPath);
      if (!model) Fail(*weapon, "the model \"Weapons/" + weapon->objPath + "\" does not exist");
      // The component may sit on any object of the model, so the search starts at the root and
      // covers the whole tree.
      if (!HasComponent(model->root(), "GunComposer"))
        Fail(*weapon, "the model \"Weapons/" + weapon->objPath + "\" has no GunComposer");
      CheckBlueprints(*weapon, blueprints);
    }
  }
}

void InstallCombatCatalogues(ContentCatalogue& content, GlobalContext& global) {
  auto link =
      std::make_shared<CombatCatalogueLink>(content.Get<SCRWeapons>(), content.Get<SCRPlayer>(), global);
  // The catalogue takes the link before Install hands out its address; the local pointer alone
  // would end with this function.
  content.Put(link).Install();
}

void LoadCombatConfig(ContentCatalogue& content, EntitySaveLoader& blueprints, GlobalContext& global) {
  SCRWeapons& weapons = content.Get<SCRWeapons>();
  SCRPlayer& players = content.Get<SCRPlayer>();
  // The result is not needed here; asking for it makes a broken minimap file fail now, before
  // anything is installed.
  content.Get<SCRMinimap>();
  CheckCombatConfig(weapons, players, content.resources(), blueprints);
  InstallCombatCatalogues(content, global);
}
