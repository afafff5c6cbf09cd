#include "combat/config/CombatConfig.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "data/components/WeaponsEquipComponent.h"
#include "platform/core/Error.h"
#include "platform/engine/Resources.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/blueprints/EntityTemplate.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/save/SaveRepair.h"

using quarnel::Json;

namespace {
[[noreturn]] void Fail(const SCRWeapon& weapon, const std::string& rule) {
  const std::string file(SCRWeapons::Path);
  throw quarnel::Error(file + ": weapon " + std::to_string(weapon.id) + ": " + rule,
                       "Fix the entry in " + file + ".");
}

bool HasComponent(const Json& object, const std::string& type) {
  if (auto list = object.find("components"); list != object.end() && list->is_array())
    for (const Json& component : *list)
      if (component.is_object() && component.value("type", "") == type) return true;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children)
      if (child.is_object() && HasComponent(child, type)) return true;
  return false;
}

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

// What the inventory reads, copied: the installed catalogue outlives the game whose content it came from.
class CatalogueForInventory final : public WeaponsEquipComponent::HeroCatalogue {
 public:
  int heroCount = 0;
  std::vector<int> firstWeaponIds;  // per pack; -1 for an empty one
  int HeroCount() const override { return heroCount; }
  int FirstWeaponId(int hero) const override {
    const int id = firstWeaponIds.at(static_cast<std::size_t>(hero));
    if (id < 0) throw quarnel::Error("hero " + std::to_string(hero) + " has no weapons");
    return id;
  }
};
}  // namespace

void CheckCombatConfig(SCRWeapons& weapons, const SCRPlayer& players, quarnel::Resources& resources,
                       EntitySaveLoader& blueprints) {
  const std::string file(SCRWeapons::Path);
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
      if (!HasComponent(model->root(), "GunComposer"))
        Fail(*weapon, "the model \"Weapons/" + weapon->objPath + "\" has no GunComposer");
      CheckBlueprints(*weapon, blueprints);
    }
  }
}

void InstallCombatCatalogues(SCRWeapons& weapons, const SCRPlayer& players) {
  static CatalogueForInventory catalogue;
  catalogue.heroCount = static_cast<int>(players.players.size());
  catalogue.firstWeaponIds.clear();
  std::unordered_set<int> ids;
  for (const auto& pack : weapons._weapons) {
    catalogue.firstWeaponIds.push_back(pack.weapons.empty() ? -1 : pack.weapons.front()->id);
    for (const auto& weapon : pack.weapons) ids.insert(weapon->id);
  }
  WeaponsEquipComponent::SetHeroCatalogue(&catalogue);
  SaveCatalogue& save = SaveCatalogue::current();
  save.heroCount = catalogue.heroCount;
  save.hasWeapon = [ids = std::move(ids)](int id) { return ids.count(id) > 0; };
}

void LoadCombatConfig(ContentCatalogue& content, EntitySaveLoader& blueprints) {
  SCRWeapons& weapons = content.Get<SCRWeapons>();
  SCRPlayer& players = content.Get<SCRPlayer>();
  content.Get<SCRMinimap>();
  CheckCombatConfig(weapons, players, content.resources(), blueprints);
  InstallCombatCatalogues(weapons, players);
}
