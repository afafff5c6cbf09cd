/*
 * Checks a location's configuration before a level is planned from it and collects the template
 * measurements the plan needs. A Checker carries the source name and the content lookup; its
 * methods throw on a broken rule, so the code after a call can rely on the result. CheckLocation
 * goes through one location and returns its wall pieces and room sizes. CheckEnemyIndices is a
 * separate pass that needs the sizes of the enemy tables instead of the content.
 */
#include "levels/LocationRules.h"

#include <algorithm>
#include <utility>

#include "platform/core/Error.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel::levels {

namespace {

// Holds a view and a reference, not copies: the source text and the lookup must both outlive the
// checker.
class Checker {
 public:
  Checker(std::string_view source, const ContentLookup& lookup) : _source(source), _lookup(lookup) {}

  [[noreturn]] void Refuse(const std::string& field, const std::string& rule) const {
    throw Error(std::string(_source) + ": " + field + ": " + rule, "fix the location configuration");
  }
  void Require(bool ok, const std::string& field, const std::string& rule) const {
    if (!ok) Refuse(field, rule);
  }

  // An empty path is refused before the lookup is asked, and an unset templateRoot counts as
  // finding nothing. The result is the lookup's own object, not a copy.
  const Json& Template(const std::string& path, const std::string& field) const {
    Require(!path.empty(), field, "a template is required");
    const Json* root = _lookup.templateRoot ? _lookup.templateRoot(path) : nullptr;
    Require(root != nullptr, field, "no template at \"" + path + "\"");
    return *root;
  }
  // Template has already thrown for an empty or unknown path, so null here means only that the
  // component is absent.
  const Json& Component(const std::string& path, const std::string& field, std::string_view type) const {
    const Json* fields = FindComponentFields(Template(path, field), type);
    Require(fields != nullptr, field, "the template \"" + path + "\" has no " + std::string(type));
    return *fields;
  }
  void Resource(const std::string& path, const std::string& field) const {
    Require(!path.empty(), field, "a resource path is required");
    Require(_lookup.exists && _lookup.exists(path), field, "no resource at \"" + path + "\"");
  }
  // A missing key gives the fallback, but a present value of another kind is refused: the JSON
  // number 2.0 fails just as the text "2" does.
  int Integer(const Json& fields, const char* name, int fallback, const std::string& field) const {
    auto it = fields.find(name);
    if (it == fields.end()) return fallback;
    Require(it->is_number_integer(), field + "." + name, "must be an integer");
    return it->get<int>();
  }

 private:
  std::string_view _source;
  const ContentLookup& _lookup;
};

WallPiece ReadWallPiece(const Checker& check, const std::string& path, const std::string& field) {
  const Json& fields = check.Component(path, field, "ObjTileController");
  WallPiece piece;
  // The fallback of 0 makes a missing halfSizeX fail the length rule below, whereas a missing
  // halfSizeY simply becomes 1.
  piece.halfSizeX = check.Integer(fields, "halfSizeX", 0, field);
  piece.halfSizeY = check.Integer(fields, "halfSizeY", 1, field);
  // A piece that does not shorten its run would fill it for ever.
  check.Require(piece.halfSizeX >= 1, field + ".halfSizeX", "a wall piece must be at least 1 cell long");
  // The alternative parts are checked but not kept, as WallPiece has no field for them. A piece
  // without the list passes.
  if (auto pack = fields.find("randomPackObjects"); pack != fields.end()) {
    check.Require(pack->is_array(), field + ".randomPackObjects", "must be an array of parts");
    for (const Json& part : *pack)
      check.Require(part.is_string() && !part.get<std::string>().empty(), field + ".randomPackObjects",
                    "every alternative part must name a part of the piece");
  }
  if (auto obs = fields.find("obs"); obs != fields.end()) {
    check.Require(obs->is_array(), field + ".obs", "must be an array of boxes");
    ReadContext context(field + ".obs");
    for (const Json& box : *obs) {
      ObsBox read;
      // The box is read through the global type registry, so RegisterLevelConfigTypes must have
      // registered ObsBox before a piece with boxes is checked.
      check.Require(TypeRegistry::global().FromJson(box, read, context), field + ".obs",
                    "each box needs a centre and extents");
      piece.obs.push_back(read);
    }
  }
  return piece;
}

// Both sizes fall back to 0, so a template that leaves one out is refused by the minimum of 1.
Int2 ReadCustomRoom(const Checker& check, const std::string& path, const std::string& field) {
  const Json& fields = check.Component(path, field, "CustomRoomController");
  const Int2 size{check.Integer(fields, "xWidth", 0, field), check.Integer(fields, "yWidth", 0, field)};
  check.Require(size.x >= 1 && size.y >= 1, field, "xWidth and yWidth must be at least 1");
  return size;
}

void CheckTileSets(const Checker& check, const std::vector<SCRTileSet>& sets, const std::string& field) {
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const SCRTileSet& set = sets[i];
    const std::string at = field + "[" + std::to_string(i) + "]";
    check.Template(set.prototypeGo, at + ".prototypeGo");
    check.Require(set.sizeX >= 1 && set.sizeY >= 1, at, "sizeX and sizeY must be at least 1");
    check.Require(set.maxCount >= -1, at + ".maxCount", "must be -1 (no limit) or a count");
    // Equal bounds are allowed and fix the size of the dead zone, since CreateMocks draws from the
    // minimum up to and including the maximum.
    check.Require(set.minSizeDeadZone >= 0 && set.minSizeDeadZone <= set.maxSizeDeadZone, at,
                  "dead zone sizes must satisfy 0 <= minSizeDeadZone <= maxSizeDeadZone");
  }
}

}  // namespace

// The result is filled in step with the checks and returned only when all have passed. Its
// wallTypes keep the location's order, so an index means the same piece in both lists.
LocationTemplates CheckLocation(const SCRLocation& location, std::string_view source,
                                const std::string& field, const ContentLookup& lookup) {
  const Checker check(source, lookup);
  const SCREnemiesArena& arena = location.arenaConf;
  check.Require(arena.minSize >= kMinArenaSize, field + ".arenaConf.minSize",
                "must be at least " + std::to_string(kMinArenaSize));
  check.Require(arena.minSize < arena.maxSize, field + ".arenaConf.maxSize", "must be above minSize");
  check.Require(!arena.enemies.empty(), field + ".arenaConf.enemies", "the roster needs at least one enemy");
  for (std::size_t i = 0; i < arena.enemies.size(); ++i) {
    const EnemySpawnPossibility& e = arena.enemies[i];
    check.Require(e.minCost >= 0 && e.maxCost >= 0, field + ".arenaConf.enemies[" + std::to_string(i) + "]",
                  "costs must not be negative");
  }

  LocationTemplates pieces;
  check.Require(!location.wallTypes.empty(), field + ".wallTypes", "at least one wall piece is required");
  for (std::size_t i = 0; i < location.wallTypes.size(); ++i)
    pieces.wallTypes.push_back(
        ReadWallPiece(check, location.wallTypes[i], field + ".wallTypes[" + std::to_string(i) + "]"));
  check.Template(location.cornerObj, field + ".cornerObj");
  check.Component(location.blockWall, field + ".blockWall", "BlockWall");
  // Unlike cornerObj and blockWall, emptyObj may be left empty, but a path that is given must lead
  // to a template.
  if (!location.emptyObj.empty()) check.Template(location.emptyObj, field + ".emptyObj");
  for (std::size_t i = 0; i < location.objsCreate.size(); ++i)
    check.Template(location.objsCreate[i], field + ".objsCreate[" + std::to_string(i) + "]");
  check.Resource(location.floorMat, field + ".floorMat");

  pieces.finishRoom = ReadCustomRoom(check, location.finishRoom, field + ".finishRoom");
  pieces.bossRoom = ReadCustomRoom(check, location.bossRoom, field + ".bossRoom");
  pieces.boosterRoom = ReadCustomRoom(check, location.boosterRoom, field + ".boosterRoom");
  // The finish or boss room must clear its arena's wall ring, whatever the arena's side.
  const int arenaHalf = (arena.maxSize + 1) / 2;
  // With a maxSize of 30, arenaHalf is 15, so room.y / 2 may be at most 23. The halving rounds
  // down, so a yWidth of 47 passes and 48 is refused.
  for (const auto& [room, name] :
       {std::pair{pieces.finishRoom, ".finishRoom"}, {pieces.bossRoom, ".bossRoom"}})
    check.Require(room.y / 2 + arenaHalf + 2 <= kFinishRoomOffset, field + name,
                  "yWidth / 2 + maxSize / 2 + 2 must not exceed " + std::to_string(kFinishRoomOffset));
  // Taking the larger side makes the limit hold whichever way the room is turned. Half of it may
  // be at most 29, so 59 cells pass and 60 do not.
  const int boosterHalf = std::max(pieces.boosterRoom.x, pieces.boosterRoom.y) / 2;
  check.Require(
      boosterHalf + kBoosterClearance < kBoosterRoomOffset, field + ".boosterRoom",
      "half its larger side must stay below " + std::to_string(kBoosterRoomOffset - kBoosterClearance));
  // Only the lower bound can be tested here; CheckEnemyIndices compares the index with the number
  // of bosses.
  check.Require(location.boss >= 0, field + ".boss", "must be an index into the boss list");

  CheckTileSets(check, location.centerSet, field + ".centerSet");
  CheckTileSets(check, location.obstaclesSet, field + ".obstaclesSet");
  CheckTileSets(check, location.wallDecalSet, field + ".wallDecalSet");
  return pieces;
}

void CheckEnemyIndices(std::span<const SCRLocation> locations, std::size_t enemies, std::size_t bosses,
                       bool checkBosses, std::string_view source) {
  // The checker keeps a reference to its lookup, so this empty one needs a name to stay alive. Its
  // functions are unset, which is harmless because only Require is called below.
  const ContentLookup none;
  const Checker check(source, none);
  for (std::size_t i = 0; i < locations.size(); ++i) {
    const std::string field = "locations[" + std::to_string(i) + "]";
    const SCRLocation& location = locations[i];
    if (checkBosses)
      check.Require(location.boss >= 0 && static_cast<std::size_t>(location.boss) < bosses, field + ".boss",
                    "must index the " + std::to_string(bosses) + " bosses of the enemy list");
    const auto& roster = location.arenaConf.enemies;
    // The sign is tested before the cast, as -1 turned into size_t would be a huge number. With 12
    // enemies the ids 0 to 11 pass.
    for (std::size_t k = 0; k < roster.size(); ++k)
      check.Require(roster[k].enemyId >= 0 && static_cast<std::size_t>(roster[k].enemyId) < enemies,
                    field + ".arenaConf.enemies[" + std::to_string(k) + "].enemyId",
                    "must index the " + std::to_string(enemies) + " enemies of the enemy list");
  }
}

}  // namespace quarnel::levels
