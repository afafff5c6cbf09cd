/*
 * Reads the enemies catalogue in two passes. Parse builds the entries from the text through
 * ReadList, ReadEnemy and ReadWeapon, and checks type keys, ranges and weapon kinds on the way.
 * CheckReferences then asks two callbacks whether the named resources and blueprints exist, so
 * parsing itself needs no resources. Load runs both passes, and a broken reference stops it before
 * the catalogue is handed out.
 */
#include "ai/config/SCREnemiesConfig.h"

#include <string>

#include "ai/core/EnemiesType.h"
#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "platform/engine/Resources.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/blueprints/TemplateLoader.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;

namespace {
std::shared_ptr<SCREnemyWeapon> ReadWeapon(const ConfigReader& in) {
  // The nested reader reports under its own name, such as "enemies 2 weapon"; the range checks
  // below fail through the entry's reader instead and therefore say "weapon" themselves.
  const ConfigReader w(in.file(), in.entry() + " weapon", in.Require("weapon"));
  const std::string kind = w.RequireString("kind");
  std::shared_ptr<SCREnemyWeapon> weapon;
  if (kind == "range") {
    auto range = std::make_shared<SCREnemyWeaponRange>();
    range->bulletString = w.String("bulletString");
    range->countShoots = w.Int("countShoots", 1);
    range->effectString = w.String("effectString");
    range->scatter = w.Float("scatter", 0);
    range->speedBullet = w.Float("speedBullet", 0);
    range->ignore = w.Int("ignore", 0);
    // Written as a negated comparison so that NaN is refused too; a test for <= 0 would let it
    // pass.
    if (!(range->speedBullet > 0)) in.Fail("weapon \"speedBullet\" must be above 0 for a ranged weapon");
    if (range->countShoots < 1) in.Fail("weapon \"countShoots\" must be at least 1");
    if (range->bulletString.empty()) in.Fail("weapon \"bulletString\" must name a bullet");
    weapon = range;
  } else if (kind == "melee") {
    weapon = std::make_shared<SCREnemyWeaponMelee>();
  } else {
    // Fail throws, so the shared fields below are not reached with a null weapon.
    in.Fail("weapon \"kind\" must be \"melee\" or \"range\"");
  }
  weapon->blueprints = w.Strings("blueprints");
  weapon->critChance = w.Float("critChance", 0);
  weapon->critDamage = w.Float("critDamage", 1);
  weapon->damage = w.Float("damage", 0);
  weapon->speedAttack = w.Float("speedAttack", 0);
  weapon->soundShot = w.Strings("soundShot");
  w.Close();
  // 1 / speedAttack is the melee enemies' scout time and the weapons' cooldown.
  if (!(weapon->speedAttack > 0)) in.Fail("weapon \"speedAttack\" must be above 0");
  return weapon;
}

std::shared_ptr<SCRDropRate> ReadRate(const ConfigReader& in, const Json* object) {
  auto rate = std::make_shared<SCRDropRate>();
  // An entry without a rate gets the defaults (no weapon drop, no coins, common rarity only), so
  // the pointer is set on each parsed entry.
  if (!object) return rate;
  const ConfigReader r(in.file(), in.entry() + " rate", *object);
  rate->itemDrop = r.Float("itemDrop", 0);
  rate->money = r.Float("money", 0);
  rate->commonRarity = r.Float("commonRarity", 1);
  rate->rareRarity = r.Float("rareRarity", 0);
  rate->epicRarity = r.Float("epicRarity", 0);
  r.Close();
  if (rate->itemDrop < 0 || rate->money < 0) in.Fail("rate \"itemDrop\" and \"money\" must not be negative");
  return rate;
}

SCREnemiesConfig::Enemy ReadEnemy(const ConfigReader& in) {
  SCREnemiesConfig::Enemy e;
  e.id = in.Int("id", 0);
  e.prototype = in.String("prototype");
  e.assetPath = in.RequireString("assetPath");
  e.type = in.RequireString("type");
  e.health = in.Float("health", 1);
  e.moveSpeed = in.Float("moveSpeed", 1);
  e.rangeShot = in.Float("rangeShot", 1);
  e.rewardsExp = in.Int("rewardsExp", 0);
  e.rate = ReadRate(in, in.Find("rate"));
  e.enemiesBlueprints = in.Strings("enemiesBlueprints");
  if (!EnemiesType::IsKnown(e.type)) in.Fail("\"type\" \"" + e.type + "\" is not an AI type key");
  if (e.assetPath.empty()) in.Fail("\"assetPath\" must name the enemy's model");
  if (!(e.health > 0)) in.Fail("\"health\" must be above 0");
  e.weapon = ReadWeapon(in);
  in.Close();
  // The clock's ring and the copies' guns read the ranged weapon; the fat boss's push, leap and skill the
  // melee one.
  const bool melee = dynamic_cast<const SCREnemyWeaponMelee*>(e.weapon.get()) != nullptr;
  // ReadWeapon makes only two kinds, so a weapon that is not melee is a ranged one.
  if ((e.type == EnemiesType::AICLOCKBOSS || e.type == EnemiesType::AIILLUSIONIST) && melee)
    in.Fail("\"" + e.type + "\" needs a \"range\" weapon");
  if (e.type == EnemiesType::AIFATBOSS && !melee) in.Fail("\"" + e.type + "\" needs a \"melee\" weapon");
  return e;
}

std::vector<SCREnemiesConfig::Enemy> ReadList(const ConfigReader& root, const char* name) {
  std::vector<SCREnemiesConfig::Enemy> list;
  // A list that is left out is legal and comes back empty.
  if (!root.Find(name)) return list;
  const Json& rows = root.Array(name);
  // File order is kept because other tables address the entries by index. The index in the
  // messages starts at 0 as well: the third boss is reported as "bosses 2".
  for (std::size_t i = 0; i < rows.size(); ++i)
    list.push_back(
        ReadEnemy(ConfigReader(root.file(), std::string(name) + " " + std::to_string(i), rows[i])));
  return list;
}
}  // namespace

std::shared_ptr<SCREnemiesConfig> SCREnemiesConfig::Load(ContentCatalogue& content) {
  quarnel::Resources& resources = content.resources();
  const quarnel::TextAsset* asset = resources.LoadText(Path);
  if (!asset) {
    throw quarnel::Error(std::string(Path) + ": the configuration file is missing",
                         "Ship content/" + std::string(Path) + ".json.");
  }
  std::shared_ptr<SCREnemiesConfig> catalogue = Parse(asset->text, Path);
  // This loader serves only the check below and goes away when Load returns; it looks templates up
  // in the same resources as the paths.
  EntitySaveLoader blueprints(std::make_unique<TemplateLoader>(resources));
  catalogue->CheckReferences(
      Path, [&](const std::string& path) { return resources.Resolve(path, {".json"}).has_value(); },
      [&](const std::string& name) { return blueprints.GetTemplate(name) != nullptr; });
  return catalogue;
}

SCREnemiesConfig& SCREnemiesConfig::Instance() {
  // The reference is not const, so a change made through it is seen by everyone who reads this
  // catalogue.
  return ContentCatalogue::current().Get<SCREnemiesConfig>();
}

std::shared_ptr<SCREnemiesConfig> SCREnemiesConfig::Parse(std::string_view text, std::string_view file) {
  const Json fields = quarnel::ParseConfigFields(text, file, "SCREnemiesConfig");
  const ConfigReader root(file, "catalogue", fields);
  auto catalogue = std::make_shared<SCREnemiesConfig>();
  catalogue->enemies = ReadList(root, "enemies");
  catalogue->bosses = ReadList(root, "bosses");
  root.Close();
  return catalogue;
}

void SCREnemiesConfig::CheckReferences(std::string_view file,
                                       const std::function<bool(const std::string&)>& resourceExists,
                                       const std::function<bool(const std::string&)>& blueprintExists) const {
  auto check = [&](const std::vector<Enemy>& list, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Enemy& e = list[i];
      const Json none = Json::object();
      // Nothing is read from this empty object; the reader is there to give Fail the file and
      // entry for its message.
      const ConfigReader in(file, std::string(name) + " " + std::to_string(i), none);
      auto resource = [&](const std::string& field, const std::string& path) {
        // An empty path passes. Parse has already refused an empty assetPath or bulletString, so
        // for a parsed catalogue this lets a ranged weapon go without an effect.
        if (!path.empty() && !resourceExists(path)) in.Fail(field + " \"" + path + "\" is not a resource");
      };
      auto blueprint = [&](const std::string& field, const std::vector<std::string>& names) {
        for (const std::string& b : names) {
          if (!blueprintExists(b)) in.Fail(field + " \"" + b + "\" is not a blueprint");
        }
      };
      resource("\"assetPath\"", e.assetPath);
      blueprint("\"enemiesBlueprints\"", e.enemiesBlueprints);
      // The weapon is used without a null test: Parse gives each entry one, and a catalogue filled
      // by other means must do the same before this check.
      blueprint("weapon \"blueprints\"", e.weapon->blueprints);
      if (const auto* range = dynamic_cast<const SCREnemyWeaponRange*>(e.weapon.get())) {
        resource("weapon \"bulletString\"", range->bulletString);
        resource("weapon \"effectString\"", range->effectString);
      }
    }
  };
  check(enemies, "enemies");
  check(bosses, "bosses");
}
