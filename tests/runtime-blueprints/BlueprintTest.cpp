/*
 * Checks how blueprint texts become components on entities, and how faulty texts are refused. Most
 * tests hand texts from memory to an EntitySaveLoader and apply them to entities of a private
 * Contexts. The loader reads its texts on first use, or at once through ReLoadTemplets, which is
 * where the tests look for start-up errors. The last tests read files through the engine's
 * resources instead, first a small made-up folder and then the whole shipped content.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Resources.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/blueprints/TemplateLoader.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

// Blueprint texts held in memory.
class MemoryLoader : public ITemplateLoader {
 public:
  // Filled by the test before the loader takes ownership; both lists are returned as copies.
  std::vector<TemplateText> singles;
  std::vector<TemplateText> groups;
  std::vector<TemplateText> LoadSingleTemplateFile() override { return singles; }
  std::vector<TemplateText> LoadGroupTemplateFiles() override { return groups; }
  TemplateText LoadSavedEntityFile(const std::string& name) override {
    // The same wording as the file-based loader gives for a name it cannot find.
    throw quarnel::Error("no save file : " + name);
  }
};

// Turns the outcome into text, so one comparison covers both the throw and its message. An
// exception of another type is not caught and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const quarnel::Error& e) {
    return e.message();
  }
  return "(no error)";
}

class BlueprintTest : public ::testing::Test {
 protected:
  // Each call replaces the loader, so a reference from an earlier call dangles. A test that needs
  // two loaders must be done with the first before asking for the second.
  EntitySaveLoader& Loader(std::vector<TemplateText> singles, std::vector<TemplateText> groups = {}) {
    auto texts = std::make_unique<MemoryLoader>();
    texts->singles = std::move(singles);
    texts->groups = std::move(groups);
    loader_ = std::make_unique<EntitySaveLoader>(std::move(texts));
    return *loader_;
  }

  quarnel::testing::EngineHarness harness_;  // captures the log
  // A set of contexts for each test, not the shared instance, so nothing has to be reset
  // afterwards.
  Contexts contexts_;
  std::unique_ptr<EntitySaveLoader> loader_;
};

TEST_F(BlueprintTest, TagsSkipEmptyPiecesAndAreNotTrimmed) {
  auto& loader = Loader({{"a", R"({"Name":"Loose","Context":"Game","Tags":"AIActivated,,SelfSyncPos,"})"}});
  GameEntity* loose = contexts_.game->CreateEntity();
  // No explicit load comes before this; the first use reads the blueprints.
  loader.AddComponentsFromTemplateName(loose, "Loose");
  EXPECT_TRUE(loose->isAIActivated());
  EXPECT_TRUE(loose->isSelfSyncPos());
  // The text splits into four pieces, two of them empty. A count of 2 shows that the empty ones
  // added nothing.
  EXPECT_EQ(loose->componentCount(), 2);

  // The leading space is part of the second name, which the start-up refuses.
  auto& spaced = Loader({{"b", R"({"Name":"Spaced","Context":"Game","Tags":"AIActivated, SelfSyncPos"})"}});
  // One of the two spaces after the colon belongs to the message, the other to the untrimmed name.
  EXPECT_EQ(ErrorOf([&] { spaced.ReLoadTemplets(); }),
            "blueprint \"Spaced\" in blueprint file b:  SelfSyncPos is not in GameComponentsLookup");
  // A refused load does not count as ready, so the loader cannot pass for loaded after an error.
  EXPECT_FALSE(spaced.dictionaryReady());
}

TEST_F(BlueprintTest, ComponentNamesWithOrWithoutSuffixAndEmptyFields) {
  struct Case {
    const char* components;
    float value;
    float maxValue;
  };
  // A field that the text leaves out is 0: with only maxValue 7 given, value is expected to be 0.
  const Case cases[] = {
      {R"({"Health":{"value":50,"maxValue":60}})", 50, 60},
      {R"({"HealthComponent":{"value":50,"maxValue":60}})", 50, 60},
      {R"({"Health":{}})", 0, 0},
      {R"({"HealthComponent":{"maxValue":7}})", 0, 7},
  };
  for (const Case& c : cases) {
    auto& loader =
        Loader({{"x", std::string(R"({"Name":"B","Context":"Game","Components":)") + c.components + "}"}});
    GameEntity* entity = contexts_.game->CreateEntity();
    // A pooled record with other values must not leak into the blueprint's defaults.
    entity->AddHealth(99, 99);
    // Removing the component frees its record, which the pool may hand out again with 99 still in
    // it.
    entity->RemoveHealth();
    loader.AddComponentsFromTemplateName(entity, "B");
    // Stops here on failure, because the checks below read through the component.
    ASSERT_TRUE(entity->hasHealth()) << c.components;
    EXPECT_EQ(entity->health()->value, c.value) << c.components;
    EXPECT_EQ(entity->health()->maxValue, c.maxValue) << c.components;
  }
}

TEST_F(BlueprintTest, TagsComeFirstAndComponentsKeepTextOrder) {
  auto& loader = Loader({
      {"a", R"({"Name":"Twice","Context":"Game","Tags":"Health","Components":{"Health":{"value":5}}})"},
      {"b",
       R"({"Name":"Ordered","Context":"Game","Components":{"WeaponChoosen":{"choosenWeapon":3},"Id":{"value":1},"Health":{}}})"},
  });
  GameEntity* twice = contexts_.game->CreateEntity();
  // Health is named both as a tag and as a component, so the second addition throws. What was
  // added before stays on the entity; there is no rollback.
  EXPECT_THROW(loader.AddComponentsFromTemplateName(twice, "Twice"), quarnel::ecs::AlreadyHasComponentError);
  ASSERT_TRUE(twice->hasHealth());
  EXPECT_EQ(twice->health()->value, 0) << "the tag's default instance was added first";

  GameEntity* ordered = contexts_.game->CreateEntity();
  // The entity already has the Id that the blueprint lists second of three. WeaponChoosen is
  // therefore added, Id throws and Health is never reached.
  ordered->AddId(9);
  EXPECT_THROW(loader.AddComponentsFromTemplateName(ordered, "Ordered"),
               quarnel::ecs::AlreadyHasComponentError);
  ASSERT_TRUE(ordered->hasWeaponChoosen()) << "entries before the failing one (in text order) were added";
  EXPECT_EQ(ordered->weaponChoosen()->choosenWeapon, 3);
  // The entity's own value survives; the blueprint would have set 1.
  EXPECT_EQ(ordered->id()->value, 9);
  EXPECT_FALSE(ordered->hasHealth());
}

TEST_F(BlueprintTest, BlueprintNeverOverridesWhatTheEntityCarries) {
  auto& loader = Loader({{"a", R"({"Name":"Hp","Context":"Game","Components":{"Health":{"value":5}}})"}});
  GameEntity* entity = contexts_.game->CreateEntity();
  entity->AddHealth(1, 1);
  // A component already present is an error, not an update, so a caller must apply blueprints
  // before setting the same components itself.
  EXPECT_THROW(loader.AddComponentsFromTemplateName(entity, "Hp"), quarnel::ecs::AlreadyHasComponentError);
  EXPECT_EQ(entity->health()->value, 1);
}

TEST_F(BlueprintTest, EntitiesFromOneBlueprintHaveTheirOwnRecords) {
  auto& loader =
      Loader({{"a", R"({"Name":"Hp","Context":"Game","Components":{"Health":{"value":5,"maxValue":5}}})"}});
  GameEntity* first = loader.MakeEntityFromtemplate("Hp", contexts_);
  GameEntity* second = loader.MakeEntityFromtemplate("Hp", contexts_);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first->health(), second->health());
  // Changes one entity's record to show that the other entity does not share it.
  first->MutateHealth([](HealthComponent& health) { health.value = 1; });
  EXPECT_EQ(second->health()->value, 5);
  // The stored blueprint also keeps its text values, so entities made later still start at 5.
  EXPECT_EQ(loader.GetTemplate("Hp")->Components.dump(), R"({"Health":{"value":5,"maxValue":5}})");
}

TEST_F(BlueprintTest, ErrorsAndMissingNames) {
  auto& loader = Loader(
      {{"b", R"({"Name":"Boost","Context":"TotalGame","Components":{"BoosterVampiric":{"value":0.1}}})"}});
  TotalGameEntity* total = contexts_.totalGame->CreateEntity();
  loader.AddComponentsFromTemplateName(total, "Boost");
  ASSERT_TRUE(total->hasBoosterVampiric());
  EXPECT_FLOAT_EQ(total->boosterVampiric()->value, 0.1f);

  // Applying this blueprint to an existing entity worked above, but making an entity from it is
  // refused for this context. The expected text is compared whole, with its spelling and its outer
  // spaces.
  EXPECT_EQ(
      ErrorOf([&] { loader.MakeEntityFromtemplate("Boost", contexts_); }),
      " TotalGame is not support type. if you have atribute, add it EntitySaveLoaderMakeEntityByContext() ");
  // An unknown name gives null from these two calls, while applying it to an entity below throws.
  // Callers must check the pointer.
  EXPECT_EQ(loader.MakeEntityFromtemplate("Missing", contexts_), nullptr);
  EXPECT_EQ(loader.GetTemplate("Missing"), nullptr);
  GameEntity* game = contexts_.game->CreateEntity();
  EXPECT_THROW(loader.AddComponentsFromTemplateName(game, "Missing"), quarnel::Error);
  // Slot numbers of one context mean nothing in another.
  EXPECT_THROW(loader.AddComponentsFromTemplateName(game, "Boost"), quarnel::Error);
  // A blueprint of another context is refused before its first component is added.
  EXPECT_EQ(game->componentCount(), 0);
  // A blueprint given as text is checked before anything is added.
  EXPECT_THROW(loader.AddComponentsFromJson(game, R"({"Context":"Game","Tags":"AIActivated,Bogus"})"),
               quarnel::Error);
  // AIActivated is valid and comes first, yet it was not added, because the unknown second tag was
  // found beforehand.
  EXPECT_EQ(game->componentCount(), 0);
}

TEST_F(BlueprintTest, DuplicateSingleNameIsLoggedAndTheFirstKept) {
  auto& loader = Loader({{"a", R"({"Name":"Dup","Context":"Game","Tags":"AIActivated"})"},
                         {"b", R"({"Name":"Dup","Context":"Game","Tags":"SelfSyncPos"})"}});
  // Two single files with the same name do not stop the load: the second is logged as an error and
  // dropped. A repeated group key does stop it, as a later test shows.
  loader.ReLoadTemplets();
  EXPECT_TRUE(loader.dictionaryReady());
  EXPECT_TRUE(
      harness_.Logged(quarnel::LogType::Error,
                      "Template with Name : Dup, Context : Game, Tags : SelfSyncPos,  is already exist"));
  // The tag tells the two apart: AIActivated comes from file a, SelfSyncPos from file b.
  EXPECT_EQ(loader.GetTemplate("Dup")->Tags, "AIActivated");
}

TEST_F(BlueprintTest, GroupEntriesAreKeyedByPropertyName) {
  auto& loader =
      Loader({}, {{"GroupEntity", R"({"BoosterVampiric":{"Name":"x","Context":"TotalGame","Tags":"",
      "Components":{"BoosterVampiric":{"value":0.1}}},"DeadBomb":{"Name":"DeadBomb","Context":"Game",
      "Components":{"LoadAsset":{"asset":"Loot/Bomb"}}}})"}});
  // The property name is the key, and a different Name inside the entry is not used for lookup.
  EXPECT_EQ(loader.GetTemplate("x"), nullptr);
  ASSERT_NE(loader.GetTemplate("BoosterVampiric"), nullptr);
  GameEntity* bomb = loader.MakeEntityFromtemplate("DeadBomb", contexts_);
  ASSERT_TRUE(bomb->hasLoadAsset());
  EXPECT_EQ(bomb->loadAsset()->asset, "Loot/Bomb");
}

TEST_F(BlueprintTest, LoadingStopsOnDuplicateGroupKeyOrBadText) {
  // Balanced brackets 100000 levels deep, so only the depth limit of 256 can refuse them, not a
  // syntax error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The same depth placed inside a component's fields. Two braces are opened here and closed after
  // the loop's own, which keeps the text well formed.
  std::string deepFields = R"({"Context":"Game","Components":{"Health":)";
  for (int i = 0; i < 100000; ++i) deepFields += R"({"a":)";
  deepFields += "1" + std::string(100000, '}') + "}}";
  struct Case {
    std::vector<TemplateText> singles;
    std::vector<TemplateText> groups;
    std::vector<std::string> errorParts;  // each must be in the error
  };
  // Each case lists single files, group files and the parts that its error must contain.
  const std::vector<Case> cases = {
      {{{"a", R"({"Name":"Same","Context":"Game"})"}},
       {{"g", R"({"Same":{"Context":"Game"}})"}},
       {"already have key Same"}},
      {{},
       {{"g", R"({"K":{"Context":"Game"}})"}, {"h", R"({"K":{"Context":"Game"}})"}},
       {"already have key K"}},
      // A name repeated inside one group file would otherwise hide its first entry.
      {{},
       {{"g", R"({"K":{"Context":"Game"},"L":{"Context":"Game"},"K":{"Context":"TotalGame"}})"}},
       {"g", "\"K\""}},
      {{{"a", R"({"Name":"Broken",)"}}, {}, {"blueprint file a"}},
      {{{"a", R"(["not","an","object"])"}}, {}, {"blueprint file a"}},
      {{}, {{"g", R"({"K":"text"})"}}, {"\"K\"", "blueprint group g"}},
      {{{"a", deep}}, {}, {"blueprint file a", "deeper than 256"}},
      {{}, {{"g", R"({"K":)" + deepFields + "}"}}, {"blueprint file g", "deeper than 256"}},
      // Checked at start-up, not when first used.
      {{{"a", R"({"Name":"Bad","Context":"TotalGame","Components":{"Position":{}}})"}},
       {},
       {"blueprint \"Bad\" in blueprint file a: Position is not in TotalGameComponentsLookup"}},
      {{},
       {{"g", R"({"Flags":{"Context":"Game","Tags":"AIActivated,Bogus"}})"}},
       {"blueprint \"Flags\" in blueprint group g: Bogus is not in GameComponentsLookup"}},
      {{{"c", R"({"Name":"Nowhere","Context":"Ui"})"}},
       {},
       {"blueprint \"Nowhere\" in blueprint file c", "\"Ui\""}},
      {{{"c", R"({"Name":"NoContext","Tags":"AIActivated"})"}}, {}, {"\"NoContext\"", "Context"}},
      {{{"d", R"({"Name":"Flat","Context":"Game","Components":{"Health":5}})"}}, {}, {"\"Flat\"", "Health"}},
      // Fields follow the content policy: the error names the file, the blueprint, the record and the field.
      {{{"e", R"({"Name":"Typo","Context":"Game","Components":{"Health":{"hp":1}}})"}},
       {},
       {"blueprint \"Typo\" in blueprint file e: HealthComponent.hp: not a field of HealthComponent"}},
      {{},
       {{"g", R"({"Kind":{"Context":"Game","Components":{"Health":{"value":"full"}}}})"}},
       {"blueprint \"Kind\" in blueprint group g: HealthComponent.value: expected a number"}},
  };
  for (const Case& c : cases) {
    // The lists are copied into the loader, so the case stays whole for its checks.
    auto& loader = Loader(c.singles, c.groups);
    const std::string error = ErrorOf([&] { loader.ReLoadTemplets(); });
    EXPECT_NE(error, "(no error)");
    // Parts are searched for one by one, so neither their order nor the words between them matter.
    for (const std::string& part : c.errorParts) EXPECT_NE(error.find(part), std::string::npos) << error;
    // One bad text is enough to leave the loader without a ready dictionary, even where other
    // entries were valid.
    EXPECT_FALSE(loader.dictionaryReady());
  }
}

TEST(TemplateLoaderTest, ReadsTheBlueprintFoldersAndRefusesPathNames) {
  quarnel::testing::EngineHarness harness;
  harness.WriteContent("Blueprints/A.json", R"({"Name":"A","Context":"Game"})");
  harness.WriteContent("Blueprints/Sub/B.json", R"({"Name":"B","Context":"Game"})");
  harness.WriteContent("EntityTemplate/GroupEntity.json", R"({"G":{"Context":"Game"}})");
  harness.WriteContent("EntityTemplate/SaveFile/Level1.json",
                       R"({"EntityInfos":[{"Context":"Game","Tags":"AIActivated"}]})");
  harness.WriteContent("EntityTemplate/Secret.json", R"({"EntityInfos":[]})");
  TemplateLoader texts(harness.engine().resources());
  // A and the nested B are both found, so subfolders are searched too.
  EXPECT_EQ(texts.LoadSingleTemplateFile().size(), 2u);
  // Secret.json lies in the same folder as GroupEntity.json but is not taken as a group file.
  ASSERT_EQ(texts.LoadGroupTemplateFiles().size(), 1u);
  EXPECT_EQ(texts.LoadSavedEntityFile("Level1").name, "Level1");
  // The first name would lead out of the SaveFile folder to the Secret.json written above, which
  // exists. It must fail with the same message as a file that is missing.
  for (const char* name : {"../Secret", "Missing", "", "a/b"})
    EXPECT_EQ(ErrorOf([&] { texts.LoadSavedEntityFile(name); }), std::string("no save file : ") + name);

  Contexts contexts;
  EntitySaveLoader loader(harness.engine().resources());
  loader.ReLoadTemplets();
  EXPECT_NE(loader.GetTemplate("B"), nullptr);
  EXPECT_NE(loader.GetTemplate("G"), nullptr);
  // Level1 lists one entity in EntityInfos, so one comes back, with its tag applied.
  const auto saved = loader.LoadEntitiesFromSaveFile(contexts, "Level1");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0]->isAIActivated());
}

// Every shipped blueprint loads and can be put on a fresh entity of its context.
TEST(ShippedBlueprintsTest, EveryBlueprintApplies) {
  quarnel::testing::HarnessOptions options;
  // Points the engine at the real content folder instead of files written by the test.
  options.contentDir = quarnel::testing::SourceDir() / "content";
  quarnel::testing::EngineHarness harness(options);
  TemplateLoader texts(harness.engine().resources());
  std::vector<std::string> names;
  // The names are gathered straight from the texts, so a blueprint that the loader dropped or
  // keyed differently shows up as missing below.
  for (const auto& text : texts.LoadSingleTemplateFile())
    names.push_back(EntityTemplate::FromJson(quarnel::ParseJson(text.text, text.name)).Name);
  for (const auto& text : texts.LoadGroupTemplateFiles()) {
    const quarnel::Json group = quarnel::ParseJson(text.text, text.name);
    // Group entries are looked up by property name, so the key is collected and the Name inside is
    // left aside.
    for (const auto& [key, value] : group.items()) names.push_back(key);
  }
  ASSERT_FALSE(names.empty());

  Contexts contexts;
  EntitySaveLoader loader(harness.engine().resources());
  loader.ReLoadTemplets();
  for (const std::string& name : names) {
    const EntityTemplate* blueprint = loader.GetTemplate(name);
    ASSERT_NE(blueprint, nullptr) << name;
    if (blueprint->Context == "Game") {
      // Every blueprint gets a new entity, since two that share a component could not both go on
      // the same one.
      EXPECT_NO_THROW(loader.AddComponentsFromTemplateName(contexts.game->CreateEntity(), name)) << name;
    } else {
      // Any context other than Game lands here; a blueprint that does not belong to TotalGame
      // would throw and be reported by name.
      EXPECT_NO_THROW(loader.AddComponentsFromTemplateName(contexts.totalGame->CreateEntity(), name)) << name;
    }
  }
  // A duplicate single name is only logged, not thrown, so this check is what catches one in the
  // shipped files.
  EXPECT_TRUE(harness.LogOf(quarnel::LogType::Error).empty());
}

}  // namespace
