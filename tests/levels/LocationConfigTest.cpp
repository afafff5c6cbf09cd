// The location configuration: reading, the location pick, and refusing files that break a rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "ai/config/SCREnemiesConfig.h"
#include "levels/LocationRules.h"
#include "levels/SCRAllLocations.h"
#include "platform/core/Error.h"
#include "platform/engine/Resources.h"
#include "runtime/core/ContentCatalogue.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {
namespace {

// Builds the smallest template document the parser can take facts from: one named piece with a
// single component of the given type and fields.
Json Template(const char* component, Json fields) {
  return Json{{"name", "Piece"},
              {"components", Json::array({Json{{"type", component}, {"fields", fields}}})}};
}

// A small, valid configuration and the templates it names.
struct ConfigFixture {
  // Each entry satisfies the rules that the refusal cases break one at a time, so a rejection can
  // be traced to the single change made. Adding a new required field to the parser means adding it
  // here too.
  ConfigFixture() {
    // The only wall piece with an obstacle box; the reading test checks its extents as well as its
    // half size.
    templates["Walls/Long"] = Template(
        "ObjTileController", {{"halfSizeX", 3},
                              {"obs", Json::array({Json{{"center", {{"x", 1}, {"y", 0}, {"z", 0}}},
                                                        {"extents", {{"x", 2}, {"y", 1}, {"z", 1}}}}})}});
    templates["Walls/Short"] = Template("ObjTileController", {{"halfSizeX", 1}});
    // A bare Transform is enough for a corner, which only has to exist. The same template serves
    // as the wrong target when a door must have a BlockWall.
    templates["Walls/Corner"] = Template("Transform", Json::object());
    templates["Walls/Door"] = Template("BlockWall", Json::object());
    templates["Rooms/Finish"] = Template("CustomRoomController", {{"xWidth", 15}, {"yWidth", 15}});
    templates["Rooms/Boss"] = Template("CustomRoomController", {{"xWidth", 21}, {"yWidth", 21}});
    templates["Rooms/Booster"] = Template("CustomRoomController", {{"xWidth", 11}, {"yWidth", 11}});
    templates["Tiles/Crate"] = Template("Transform", Json::object());
    // The floor material is known by path alone and has no template JSON, so it lives in the
    // separate resource set.
    resources = {"Materials/Floor"};
    Json location = {
        {"arenaConf",
         {{"minSize", 21},
          {"maxSize", 31},
          {"enemies", Json::array({{{"enemyId", 0}, {"minCost", 1}, {"maxCost", 1}, {"prefareStage", 1}}})}}},
        {"wallTypes", {"Walls/Long", "Walls/Short"}},
        {"cornerObj", "Walls/Corner"},
        {"blockWall", "Walls/Door"},
        {"finishRoom", "Rooms/Finish"},
        {"bossRoom", "Rooms/Boss"},
        {"boosterRoom", "Rooms/Booster"},
        {"floorMat", "Materials/Floor"},
        {"centerSet", Json::array({Json{{"prototypeGo", "Tiles/Crate"}, {"sizeX", 1}, {"sizeY", 1}}})}};
    // The outer members are checked as well: the refusal cases change the type and add an unknown
    // member beside these three.
    file = {{"kind", "config"},
            {"type", "SCRAllLocations"},
            {"fields", {{"locations", Json::array({location})}}}};
  }
  // The first callback returns the template or null, the second only says whether a path exists,
  // as a template or a resource. Both capture this fixture and the first hands out pointers into
  // its map, so the fixture must outlive the lookup; a temporary fixture lasts just until the end
  // of the full expression using it.
  ContentLookup lookup() const {
    return {[this](std::string_view path) -> const Json* {
              auto it = templates.find(std::string(path));
              return it == templates.end() ? nullptr : &it->second;
            },
            [this](std::string_view path) {
              return templates.count(std::string(path)) || resources.count(std::string(path));
            }};
  }
  // Goes through text rather than handing over the Json object, so the whole reading path runs.
  // The path given here is the prefix that error messages are expected to start with.
  SCRAllLocations Parse() const {
    return SCRAllLocations::Parse(file.dump(), "Configs/CNFAllLocations", lookup());
  }
  // Returns a reference into the document, so edits made through it are what Parse serialises
  // next. Indexing with a new key adds that member, which is how the unknown-field case is made.
  Json& location() { return file["fields"]["locations"][0]; }

  std::map<std::string, Json> templates;
  std::set<std::string> resources;
  Json file;
};

// With three locations, stage 4 wraps to 4 - 3 = 1 and stage -1 to -1 + 3 = 2. Negative stages
// count back from the end instead of giving a negative index, and -3 lands on 0 exactly.
TEST(SCRAllLocations, GetLocationWrapsWithAFloatingPointRepeat) {
  SCRAllLocations all;
  all.locations.resize(3);
  const std::pair<float, int> cases[] = {{0, 0}, {4, 1}, {5, 2}, {-1, 2}, {2.5f, 2}, {-3, 0}};
  for (const auto& [stage, expected] : cases) EXPECT_EQ(all.GetLocation(stage), expected) << stage;
  // An empty list leaves nothing to wrap onto, so it must throw rather than return an index.
  EXPECT_THROW(SCRAllLocations{}.GetLocation(0), Error);
}

TEST(SCRAllLocations, ReadsLocationsAndTheFactsOfTheirTemplates) {
  const SCRAllLocations all = ConfigFixture().Parse();
  ASSERT_EQ(all.locations.size(), 1u);
  // The facts read from templates sit in a list parallel to the locations: pieces[i] belongs to
  // locations[i].
  ASSERT_EQ(all.pieces.size(), 1u);
  const LocationTemplates& pieces = all.pieces[0];
  ASSERT_EQ(pieces.wallTypes.size(), 2u);
  EXPECT_EQ(pieces.wallTypes[0].halfSizeX, 3);
  ASSERT_EQ(pieces.wallTypes[0].obs.size(), 1u);
  EXPECT_EQ(pieces.wallTypes[0].obs[0].extents, (Vector3{2, 1, 1}));
  EXPECT_EQ(pieces.finishRoom, (Int2{15, 15}));
  EXPECT_EQ(pieces.bossRoom, (Int2{21, 21}));
  // The fixture sets no floor colour, so this value can only come from the default.
  EXPECT_EQ(all.locations[0].floorColor, (Color{1, 1, 1, 1}));  // default white
  EXPECT_EQ(all.locations[0].arenaConf.maxSize, 31);
}

// Every case spoils one thing and names the field and a fragment of the rule that the message must
// contain. Problems found in a template are reported under the location field that refers to it,
// because that is where the reader of the configuration can follow the reference.
TEST(SCRAllLocations, RefusesAFileThatBreaksARuleNamingFieldAndRule) {
  struct Case {
    const char* what;
    std::function<void(ConfigFixture&)> spoil;
    const char* field;
    const char* rule;
  };
  // Several values sit right at a limit: a minSize of 10 is one below the allowed 11, and a
  // maxSize of 21 equals minSize, so equality is refused too.
  const Case cases[] = {
      {"arena too small", [](ConfigFixture& f) { f.location()["arenaConf"]["minSize"] = 10; },
       "locations[0].arenaConf.minSize", "at least 11"},
      {"sizes reversed", [](ConfigFixture& f) { f.location()["arenaConf"]["maxSize"] = 21; },
       "locations[0].arenaConf.maxSize", "above minSize"},
      {"empty roster", [](ConfigFixture& f) { f.location()["arenaConf"]["enemies"] = Json::array(); },
       "locations[0].arenaConf.enemies", "at least one enemy"},
      {"negative cost", [](ConfigFixture& f) { f.location()["arenaConf"]["enemies"][0]["minCost"] = -1; },
       "locations[0].arenaConf.enemies[0]", "must not be negative"},
      {"wall of length 0",
       [](ConfigFixture& f) {
         // Walls/Short is the second wall entry, hence the index 1 in the expected field although
         // the edit is made in the template.
         f.templates["Walls/Short"] = Template("ObjTileController", {{"halfSizeX", 0}});
       },
       "locations[0].wallTypes[1].halfSizeX", "at least 1 cell"},
      {"empty alternative part",
       [](ConfigFixture& f) {
         // The first alternative is valid and the second is null, so the check has to look past
         // the first element.
         f.templates["Walls/Short"] = Template(
             "ObjTileController", {{"halfSizeX", 1}, {"randomPackObjects", Json::array({"A", nullptr})}});
       },
       "locations[0].wallTypes[1].randomPackObjects", "must name a part"},
      {"empty wall entry", [](ConfigFixture& f) { f.location()["wallTypes"][1] = ""; },
       "locations[0].wallTypes[1]", "template is required"},
      {"null wall entry", [](ConfigFixture& f) { f.location()["wallTypes"][1] = nullptr; },
       "locations[0].wallTypes[1]", "expected a string"},
      {"no wall types", [](ConfigFixture& f) { f.location()["wallTypes"] = Json::array(); },
       "locations[0].wallTypes", "at least one"},
      {"custom room without its controller",
       [](ConfigFixture& f) { f.templates["Rooms/Booster"] = Template("Transform", Json::object()); },
       "locations[0].boosterRoom", "has no CustomRoomController"},
      {"door without BlockWall", [](ConfigFixture& f) { f.location()["blockWall"] = "Walls/Corner"; },
       "locations[0].blockWall", "has no BlockWall"},
      {"missing template", [](ConfigFixture& f) { f.location()["cornerObj"] = "Walls/Nowhere"; },
       "locations[0].cornerObj", "no template at \"Walls/Nowhere\""},
      {"missing floor material", [](ConfigFixture& f) { f.resources.clear(); }, "locations[0].floorMat",
       "no resource"},
      {"finish room too tall",
       [](ConfigFixture& f) {
         // Only the y side breaks the limit, 47 against 40, while x stays at 15; a check of the
         // width alone would miss it.
         f.templates["Rooms/Finish"] = Template("CustomRoomController", {{"xWidth", 15}, {"yWidth", 47}});
       },
       "locations[0].finishRoom", "must not exceed 40"},
      {"booster too large",
       [](ConfigFixture& f) {
         // The reverse of the finish room case: x is too large and y keeps its valid 11.
         f.templates["Rooms/Booster"] = Template("CustomRoomController", {{"xWidth", 61}, {"yWidth", 11}});
       },
       "locations[0].boosterRoom", "below 30"},
      {"tile of size 0", [](ConfigFixture& f) { f.location()["centerSet"][0]["sizeX"] = 0; },
       "locations[0].centerSet[0]", "at least 1"},
      {"dead zone reversed",
       [](ConfigFixture& f) {
         // Both ends are set so that the pair is out of order, 2 before 1, without relying on
         // either default.
         f.location()["centerSet"][0]["minSizeDeadZone"] = 2;
         f.location()["centerSet"][0]["maxSizeDeadZone"] = 1;
       },
       "locations[0].centerSet[0]", "minSizeDeadZone <= maxSizeDeadZone"},
      {"unknown member", [](ConfigFixture& f) { f.location()["helth"] = 1; }, "locations[0].helth",
       "not a field of SCRLocation"},
      {"unknown member of the document", [](ConfigFixture& f) { f.file["version"] = 2; }, "document",
       "unknown member \"version\""},
      {"no locations", [](ConfigFixture& f) { f.file["fields"]["locations"] = Json::array(); }, "locations",
       "at least one location"},
      {"another config", [](ConfigFixture& f) { f.file["type"] = "SCRAudio"; }, "document",
       "\"type\" must be \"SCRAllLocations\""},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case keeps one spoiled value from causing the next case's error.
    ConfigFixture f;
    c.spoil(f);
    try {
      f.Parse();
      // Reached only when parsing returned normally. The failure is recorded without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Error& e) {
      const std::string message = e.message();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(message.rfind("Configs/CNFAllLocations: ", 0), 0u) << c.what << ": " << message;
      // The added colon pins the end of the field path: "locations[0].arenaConf.enemies: " is not
      // satisfied by a message about "locations[0].arenaConf.enemies[0]: ".
      EXPECT_NE(message.find(std::string(c.field) + ": "), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.rule), std::string::npos) << c.what << ": " << message;
    }
  }
  // Text that is not JSON at all must also surface as Error, so callers have one exception type to
  // handle.
  EXPECT_THROW(SCRAllLocations::Parse("{not json", "Configs/CNFAllLocations", ConfigFixture().lookup()),
               Error);
}

TEST(SCRAllLocations, RepeatedKeysAndDeepNestingAreRefusedWithTheirPlace) {
  // The faults are edited into the text, because a Json object cannot hold the same key twice.
  const std::string shipped = ConfigFixture().file.dump();
  const std::string corner = R"("cornerObj":"Walls/Corner")";
  // The pattern depends on the compact form of the dump, without spaces. Should that change, the
  // test stops here instead of passing npos to replace.
  ASSERT_NE(shipped.find(corner), std::string::npos);
  std::string repeated = shipped;
  repeated.replace(repeated.find(corner), corner.size(), corner + "," + corner);
  std::string deep = shipped;
  // 300 nested arrays exceed the limit of 256. They also replace a required field with an unknown
  // one, so the expected message shows that nesting is reported ahead of both.
  deep.replace(deep.find(corner), corner.size(),
               R"("deep":)" + std::string(300, '[') + std::string(300, ']'));
  // The second place has no closing bracket after deep[0], since the reported path may continue
  // through further levels.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {repeated, {"the key \"cornerObj\" appears twice", "(in fields.locations[0])"}},
      {deep, {"nested deeper than 256", "(in fields.locations[0].deep[0]"}},
  };
  for (const auto& [text, words] : cases) {
    try {
      SCRAllLocations::Parse(text, "Configs/CNFAllLocations", ConfigFixture().lookup());
      ADD_FAILURE() << words[0] << ": accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.message().rfind("Configs/CNFAllLocations: ", 0), 0u) << e.message();
      for (const std::string& word : words)
        EXPECT_NE(e.message().find(word), std::string::npos) << e.message();
    }
  }
}

TEST(SCRAllLocations, TheShippedLocationsLoadAndDifferInLook) {
  Resources resources(quarnel::testing::SourceDir() / "content");
  const SCRAllLocations all = SCRAllLocations::Load(resources);
  // With fewer than two locations the pairwise comparison below would pass without comparing
  // anything.
  ASSERT_GE(all.locations.size(), 2u);
  for (std::size_t i = 0; i < all.locations.size(); ++i) {
    const LocationTemplates& pieces = all.pieces[i];
    // Shipped walls must run from longest to shortest and end with a half size of 1; neighbours of
    // equal length are allowed.
    EXPECT_EQ(pieces.wallTypes.back().halfSizeX, 1) << i;
    for (std::size_t k = 1; k < pieces.wallTypes.size(); ++k)
      EXPECT_GE(pieces.wallTypes[k - 1].halfSizeX, pieces.wallTypes[k].halfSizeX) << "longest first, " << i;
    EXPECT_EQ(pieces.boosterRoom.x, pieces.boosterRoom.y) << i;
    // The fixture parses without an emptyObj or a wallDecalSet, so reading does not insist on them
    // and this test is what demands them of the shipped content.
    EXPECT_FALSE(all.locations[i].emptyObj.empty()) << i;
    EXPECT_FALSE(all.locations[i].wallDecalSet.empty()) << i;
  }
  for (std::size_t i = 0; i < all.locations.size(); ++i)
    for (std::size_t k = i + 1; k < all.locations.size(); ++k) {
      EXPECT_NE(all.locations[i].colorCam, all.locations[k].colorCam) << i << " and " << k;
      EXPECT_NE(all.locations[i].floorMat, all.locations[k].floorMat) << i << " and " << k;
      EXPECT_NE(all.locations[i].cornerObj, all.locations[k].cornerObj) << i << " and " << k;
    }
}

// The level build, the look, the location config and the difficulty all ask for the locations: the whole
// file with its templates is read and checked once per catalogue, not on every ask.
TEST(SCRAllLocations, InstanceReadsTheCurrentCatalogueOnce) {
  Resources resources(quarnel::testing::SourceDir() / "content");
  // The scope makes this catalogue the one Instance reads from. The resources are declared first
  // and so are destroyed last, after the catalogue that was given their address.
  ContentCatalogue::Scope scope(std::make_shared<ContentCatalogue>(&resources));
  const SCRAllLocations& first = SCRAllLocations::Instance();
  // Addresses are compared, not contents: a second reading would give an equal object at another
  // place and must fail here.
  EXPECT_EQ(&SCRAllLocations::Instance(), &first);
  EXPECT_EQ(&scope.catalogue().Get<SCRAllLocations>(), &first);
  EXPECT_EQ(first.locations.size(), SCRAllLocations::Load(resources).locations.size());
}

// Runs cycle through the locations as the difficulty rises, so a boss no location names is never fought.
TEST(SCRAllLocations, EveryBossOfTheCatalogueIsSomeLocationsBoss) {
  Resources resources(quarnel::testing::SourceDir() / "content");
  const SCRAllLocations all = SCRAllLocations::Load(resources);
  const auto catalogue = SCREnemiesConfig::Parse(
      quarnel::testing::ReadSourceFile("content/Configs/CNFEnemiesList.json"), SCREnemiesConfig::Path);
  // Gathers the boss indices in use, so several locations may share a boss. With three bosses and
  // locations naming 0, 1 and 1, boss 2 would be reported.
  std::set<int> fought;
  for (const SCRLocation& location : all.locations) fought.insert(location.boss);
  for (int boss = 0; boss < static_cast<int>(catalogue->bosses.size()); ++boss)
    EXPECT_TRUE(fought.count(boss)) << "no location fights boss " << boss << " ("
                                    << catalogue->bosses[boss].type << ")";
}

}  // namespace
}  // namespace quarnel::levels

TEST(SCRAllLocations, EnemyIndicesMustLieInsideTheEnemyList) {
  // The first location keeps its defaults and the second carries the values under test, so the
  // expected messages must name index 1.
  std::vector<quarnel::levels::SCRLocation> locations(2);
  locations[1].arenaConf.enemies = {{.enemyId = 4}, {.enemyId = 0}};
  locations[1].boss = 1;
  // The counts are exclusive bounds: with 5 enemies and 2 bosses, enemy 4 and boss 1 are the last
  // valid indices. Each case below lowers one count by one, which puts just that index out of
  // range.
  EXPECT_NO_THROW(quarnel::levels::CheckEnemyIndices(locations, 5, 2, true, "list"));
  const struct {
    const char* what;
    std::size_t enemies, bosses;
    const char* field;
  } cases[] = {
      {"enemy id past the table", 4, 2, "locations[1].arenaConf.enemies[0].enemyId"},
      {"boss past the table", 5, 1, "locations[1].boss"},
  };
  for (const auto& c : cases) {
    try {
      quarnel::levels::CheckEnemyIndices(locations, c.enemies, c.bosses, true, "list");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_NE(e.message().find(c.field), std::string::npos) << c.what << ": " << e.message();
    }
  }
  // The lower bound matters as well: a negative id is below any count and must be refused
  // separately.
  locations[1].arenaConf.enemies[0].enemyId = -1;
  EXPECT_THROW(quarnel::levels::CheckEnemyIndices(locations, 5, 2, true, "list"), quarnel::Error);
  // Without bosses configured only the rosters are checked.
  locations[1].arenaConf.enemies[0].enemyId = 0;
  // Boss 1 is still set and would lie outside a list of 0, yet it is accepted because the flag is
  // false.
  EXPECT_NO_THROW(quarnel::levels::CheckEnemyIndices(locations, 5, 0, false, "list"));
}
