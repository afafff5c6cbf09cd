/*
 * Checks how Resources finds, refuses and caches files of the content folder, and how registered
 * types pass through JSON. The fixture gives each test its own engine and fills its content folder
 * in SetUp; tests that need more files write them before loading. Resources are named by their
 * path inside that folder, without the extension. A load that fails gives null, and the tests look
 * in the log for the error that belongs to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "tests/engine/TestTypes.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    h.WriteContent("Configs/CNFWaves.json",
                   R"({"kind":"config","type":"SampleConfig","fields":{"waves":5,"enemies":["a","b"]}})");
    h.WriteContent("Blueprints/b.json", R"({"Name":"b"})");
    h.WriteContent("Blueprints/a.txt", "plain a");
    h.WriteContent("Blueprints/Sub/c.json", R"({"Name":"c"})");
    h.WriteContent("Blueprints/ignored.wav", "RIFF");
    // A valid configuration that really exists, so when a path leading to it gives null, the path
    // was refused and the file was not merely missing.
    h.WriteContent("secret.json", R"({"kind":"config","type":"SampleConfig","fields":{}})");
  }
  Resources& resources() { return h.engine().resources(); }
  EngineHarness h;
};

TEST_F(ResourcesTest, PathsFromDataMustStayInsideTheContentFolder) {
  struct Case {
    const char* path;
    bool safe;
  };
  // The spelling alone decides: "Configs/.." would lead back to the content folder itself and
  // "./Configs/CNFWaves" to an existing file, yet both are refused. A space inside a name is
  // allowed.
  for (const Case& c :
       {Case{"Configs/CNFWaves", true}, Case{"GUI/Preloader", true}, Case{"Player/Hero 1", true},
        Case{"/etc/passwd", false}, Case{"../secret", false}, Case{"Configs/../../x", false},
        Case{"Configs/..", false}, Case{"./Configs/CNFWaves", false}, Case{"Configs//CNFWaves", false},
        Case{"Configs\\CNFWaves", false}, Case{"C:/x", false}, Case{"", false}})
    EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
  // Leaves the content folder and comes back in by its name, so the path would reach the existing
  // secret.json if it were followed.
  EXPECT_EQ(resources().LoadText("../" + h.contentDir().filename().string() + "/secret"), nullptr);
  // relative_path() drops the leading slash and the "/" puts it back, which gives the absolute
  // path of the same existing file.
  EXPECT_EQ(resources().Load<SampleConfig>("/" + (h.contentDir() / "secret").relative_path().string()),
            nullptr);
  EXPECT_EQ(resources().LoadAllTexts("..").size(), 0u);
  EXPECT_TRUE(h.Logged(LogType::Error, "Refused resource path '../"));
}

// Pools fetch their template and systems their texts during play, by paths longer than a string keeps
// inline: a cached resource is found without making a key.
TEST_F(ResourcesTest, ACachedResourceIsFoundAgainWithoutAllocating) {
  h.WriteContent("Effects/Muzzles/LongMuzzleFlashName.json",
                 R"({"kind":"template","root":{"name":"Flash"}})");
  // At 35 characters this is longer than the 15 or 22 that common standard libraries keep inline,
  // so building a std::string from it would show up in the allocation count.
  const std::string_view path = "Effects/Muzzles/LongMuzzleFlashName";
  struct Case {
    const char* what;
    // The three loads return different pointer types; const void* lets one table hold them, and
    // comparing addresses is enough here.
    const void* (*load)(Resources&, std::string_view);
  };
  const Case cases[] = {
      {"text", [](Resources& r, std::string_view p) -> const void* { return r.LoadText(p); }},
      {"JSON", [](Resources& r, std::string_view p) -> const void* { return r.LoadJson(p); }},
      {"template", [](Resources& r, std::string_view p) -> const void* { return r.LoadTemplate(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const void* first = c.load(resources(), path);
    ASSERT_NE(first, nullptr);
    // Taken after the first load, which may allocate to read the file and fill the cache. The ten
    // loads that follow must add nothing.
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.load(resources(), path), first);
    EXPECT_EQ(AllocationCount() - before, 0u);
  }
}

TEST_F(ResourcesTest, ConfigurationsAreReadOnceAndCachedWithTheirType) {
  SampleConfig* c = resources().Load<SampleConfig>("Configs/CNFWaves");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->waves, 5);
  EXPECT_EQ(c->enemies, (std::vector<std::string>{"a", "b"}));
  // The file gives no delay, so this is the default of the type.
  EXPECT_FLOAT_EQ(c->delay, 0.5f);
  // The file now says 9. The same pointer and the old 5 below show that the second load came from
  // the cache and did not read the file again.
  h.WriteContent("Configs/CNFWaves.json", R"({"kind":"config","type":"SampleConfig","fields":{"waves":9}})");
  EXPECT_EQ(resources().Load<SampleConfig>("Configs/CNFWaves"), c);
  EXPECT_EQ(c->waves, 5);
  EXPECT_EQ(resources().PathOf(c), "Configs/CNFWaves");
  // The path is already cached as a SampleConfig; asking for it as Stats gives null, not the same
  // object under a wrong type.
  EXPECT_EQ(resources().Load<Stats>("Configs/CNFWaves"), nullptr);  // another type
  EXPECT_EQ(resources().Load<SampleConfig>("Configs/CNFNone"), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Missing configuration 'Configs/CNFNone'"));
}

TEST_F(ResourcesTest, TemplatesReferToConfigurationsByPath) {
  // The first component names a good path and the second a refused one, to show that one bad
  // reference does not spoil the rest.
  h.WriteContent("T/WithConfig.json", R"({"kind":"template","root":{"components":[
    {"type":"Sample","fields":{"config":"Configs/CNFWaves"}},
    {"type":"Sample","fields":{"config":"../secret"}}]}})");
  SceneObject* o = Objects::Instantiate("T/WithConfig");
  ASSERT_NE(o, nullptr);
  const auto samples = o->GetComponents<Sample>();
  ASSERT_EQ(samples.size(), 2u);
  // The same pointer as a direct load: the component shares the cached configuration and has no
  // copy of its own.
  EXPECT_EQ(samples[0]->config, resources().Load<SampleConfig>("Configs/CNFWaves"));
  EXPECT_EQ(samples[1]->config, nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "refused resource path '../secret'"));
}

TEST_F(ResourcesTest, LoadAllTextsIsRecursiveAndSortedByPath) {
  const auto texts = resources().LoadAllTexts("Blueprints");
  // The folder holds four files in all; ignored.wav is left out, while .json and .txt both count
  // as texts.
  ASSERT_EQ(texts.size(), 3u);
  // The order goes by character code, where the capital S (83) comes before the small a (97).
  EXPECT_EQ(texts[0]->path, "Blueprints/Sub/c");
  EXPECT_EQ(texts[1]->path, "Blueprints/a");
  EXPECT_EQ(texts[1]->name, "a");
  EXPECT_EQ(texts[1]->text, "plain a");
  EXPECT_EQ(texts[2]->path, "Blueprints/b");
  EXPECT_EQ(resources().LoadText("Blueprints/missing"), nullptr);
  EXPECT_TRUE(resources().LoadAllTexts("Nowhere").empty());
}

TEST_F(ResourcesTest, RecordsRoundTripThroughJsonAndTolerateMissingFields) {
  Stats s;
  s.level = 42;
  s.label = "x\"y";
  const Json j = TypeRegistry::global().ToJson(s);
  EXPECT_EQ(j.dump(), R"({"level":42,"label":"x\"y"})");  // members in field order
  Stats back;
  ReadContext context("save");
  EXPECT_TRUE(TypeRegistry::global().FromJson(Json::parse(j.dump()), back, context));
  EXPECT_EQ(back.level, 42);
  EXPECT_EQ(back.label, "x\"y");
  Stats partial;
  EXPECT_TRUE(TypeRegistry::global().FromJson(Json::parse(R"({"label":"only"})"), partial, context));
  // The text has no level, so the field keeps its default of 1 and the read still succeeds.
  EXPECT_EQ(partial.level, 1);

  SampleConfig f;
  // With six significant digits this would print as 0.1 and lose the small part, so the exact
  // comparison below needs more digits in the text.
  f.delay = 0.1f + 1e-7f;
  SampleConfig g;
  EXPECT_TRUE(
      TypeRegistry::global().FromJson(Json::parse(TypeRegistry::global().ToJson(f).dump()), g, context));
  EXPECT_EQ(g.delay, f.delay);  // exact round trip of floats
  // A fraction for a whole number makes the read fail; it is not cut down to 1.
  EXPECT_FALSE(TypeRegistry::global().FromJson(Json::parse(R"({"waves":1.5})"), g, context));
}

}  // namespace
}  // namespace quarnel::testing
