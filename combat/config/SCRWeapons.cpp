/*
 * Turns the weapon configuration text into checked definitions and answers lookups on them by id,
 * pack and rarity. Load fetches the text and Parse walks it pack by pack; ReadWeapon builds one
 * definition at a time, and InitWeapons indexes the finished packs. A broken rule ends the load
 * with an error, so a caller of Parse gets a whole catalogue or none. The packs own the
 * definitions through shared pointers, while the index and the lookups hold plain pointers to
 * them.
 */
#include "combat/config/SCRWeapons.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;
using quarnel::LoadConfigText;
using quarnel::ParseConfigFields;

namespace {
// The numeric defaults repeat the member initialisers of SCRWeapon, so a definition made in code
// and one read from an entry without those keys agree. Change both places together.
void ReadCommon(const ConfigReader& in, SCRWeapon& w) {
  w.id = in.Int("id", 0);
  w.gunName = in.String("gunName");
  w.avgDamage = in.Int("avgDamage", 20);
  w.fireRate = in.Float("fireRate", 5);
  w.critChance = in.Float("critChance", 0);
  w.critDamage = in.Float("critDamage", 2);
  w.type = in.Int("type", 0);
  w.rarity = in.Int("rarity", 0);
  w.obj = in.String("obj");
  w.objPath = in.RequireString("objPath");
  w.blueprints = in.Strings("blueprints");
  w.spriteImg = in.String("spriteImg");
  w.shootSound = in.Strings("shootSound");
}

std::shared_ptr<SCRWeapon> ReadWeapon(const ConfigReader& in) {
  const std::string kind = in.RequireString("kind");
  std::shared_ptr<SCRWeapon> weapon;
  if (kind == "shoot") {
    auto shoot = std::make_shared<SCRWeaponShoot>();
    shoot->bulletName = in.String("bulletName", "TestBullet");
    shoot->countShoots = in.Int("countShoots", 1);
    shoot->speedBullet = in.Float("speedBullet", 0);
    shoot->angleScatter = in.Float("angleScatter", 0);
    // The negated comparison also refuses NaN, which a test for <= 0 would let through.
    if (!(shoot->speedBullet > 0)) in.Fail("\"speedBullet\" must be above 0 for a ranged weapon");
    if (shoot->countShoots < 1) in.Fail("\"countShoots\" must be at least 1");
    weapon = shoot;
  } else if (kind == "melee") {
    weapon = std::make_shared<SCRWeaponMelee>();
  } else {
    in.Fail("\"kind\" must be \"shoot\" or \"melee\"");
  }
  ReadCommon(in, *weapon);
  in.Close();
  // 1 / SpeedAttack is the cooldown: zero or negative rates would fire never or every pass.
  if (!(weapon->fireRate > 0)) in.Fail("\"fireRate\" must be above 0");
  if (weapon->rarity < 0 || weapon->rarity > 2) in.Fail("\"rarity\" must be 0, 1 or 2");
  if (weapon->objPath.empty()) in.Fail("\"objPath\" must name a model under \"Weapons\"");
  return weapon;
}
}  // namespace

std::shared_ptr<SCRWeapons> SCRWeapons::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

SCRWeapons& SCRWeapons::Instance() {
  return ContentCatalogue::current().Get<SCRWeapons>();
}

std::shared_ptr<SCRWeapons> SCRWeapons::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRWeapons");
  const ConfigReader root(file, "catalogue", fields);
  const Json& packs = root.Array("_weapons");
  root.Close();
  auto catalogue = std::make_shared<SCRWeapons>();
  for (std::size_t p = 0; p < packs.size(); ++p) {
    const ConfigReader packIn(file, "pack " + std::to_string(p), packs[p]);
    const Json& list = packIn.Array("weapons");
    packIn.Close();
    WeaponsPack pack;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Entry names build on the pack's, so an error in the first weapon of the second pack is
      // reported under "pack 1 weapon 0".
      const ConfigReader in(file, packIn.entry() + " weapon " + std::to_string(i), list[i]);
      auto weapon = ReadWeapon(in);
      // Weapon() uses the type as an index into _weapons, so a definition stored in another pack
      // could not be found under its own type.
      if (weapon->type != static_cast<int>(p))
        in.Fail("\"type\" must equal the pack index " + std::to_string(p));
      pack.weapons.push_back(std::move(weapon));
    }
    if (pack.weapons.empty()) packIn.Fail("holds no weapon");
    catalogue->_weapons.push_back(std::move(pack));
  }
  // Building the index here, not at the first lookup, makes a repeated id stop the load, and the
  // error can still name the file.
  try {
    catalogue->InitWeapons();
  } catch (const quarnel::Error& e) {
    throw quarnel::Error(std::string(file) + ": " + e.message(), "Give every weapon its own id.");
  }
  return catalogue;
}

// The map is stored only once it is complete, so a failed build leaves no half-filled index
// behind. After that the index is not rebuilt: a weapon added to _weapons later would be missing
// from Find.
void SCRWeapons::InitWeapons() {
  if (_weaponsIds) return;
  auto ids = std::make_unique<std::unordered_map<int, const SCRWeapon*>>();
  for (const WeaponsPack& pack : _weapons)
    for (const auto& weapon : pack.weapons)
      if (!ids->emplace(weapon->id, weapon.get()).second)
        throw quarnel::Error("the weapon id " + std::to_string(weapon->id) +
                             " appears twice in the catalogue");
  _weaponsIds = std::move(ids);
}

const SCRWeapon* SCRWeapons::Find(int id) {
  InitWeapons();
  const auto it = _weaponsIds->find(id);
  return it == _weaponsIds->end() ? nullptr : it->second;
}

const SCRWeapon* SCRWeapons::Weapon(int id, int type) {
  if (type == -1) {
    if (const SCRWeapon* weapon = Find(id)) return weapon;
    throw quarnel::Error("the weapon id " + std::to_string(id) + " is not in the catalogue");
  }
  InitWeapons();
  // The bounds test must come before the indexing below. With two packs, type 2 gives null here,
  // while an unknown id with type -1 throws above.
  if (type < 0 || type >= static_cast<int>(_weapons.size())) return nullptr;
  for (const auto& weapon : _weapons[type].weapons)
    if (weapon->id == id) return weapon.get();
  return nullptr;
}

// A type without a pack gives an empty list, not an error. The pointers belong to the catalogue.
std::vector<const SCRWeapon*> SCRWeapons::WeaponsRare(int rare, int type) const {
  std::vector<const SCRWeapon*> result;
  for (int p = 0; p < static_cast<int>(_weapons.size()); ++p) {
    if (type != -1 && p != type) continue;
    for (const auto& weapon : _weapons[p].weapons)
      if (weapon->rarity == rare) result.push_back(weapon.get());
  }
  return result;
}
