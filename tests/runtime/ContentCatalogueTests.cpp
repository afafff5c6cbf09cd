#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/engine/Resources.h"
#include "runtime/core/ContentCatalogue.h"
#include "tests/support/EngineHarness.h"

namespace {

// A configuration that counts its loads; a text of "broken" fails as a damaged file does.
struct CountedConfig {
  static constexpr std::string_view Path = "Configs/Counted";
  static inline int loads = 0;
  std::string text;

  static std::shared_ptr<CountedConfig> Load(ContentCatalogue& content) {
    ++loads;
    const quarnel::TextAsset* asset = content.resources().LoadText(Path);
    if (!asset) throw quarnel::Error(std::string(Path) + ": the configuration file is missing", "");
    if (asset->text == "broken") throw quarnel::Error(std::string(Path) + ": broken", "");
    auto config = std::make_shared<CountedConfig>();
    config->text = asset->text;
    return config;
  }
};

class ContentCatalogueTest : public ::testing::Test {
 protected:
  ContentCatalogueTest() { CountedConfig::loads = 0; }
  quarnel::testing::EngineHarness h;
};

TEST_F(ContentCatalogueTest, ReadsAFileOnceAndKeepsIt) {
  h.WriteContent("Configs/Counted.json", "first");
  ContentCatalogue catalogue(&h.engine().resources());
  const CountedConfig& a = catalogue.Get<CountedConfig>();
  const CountedConfig& b = catalogue.Get<CountedConfig>();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.text, "first");
  EXPECT_EQ(CountedConfig::loads, 1);
}

// A failed load keeps nothing, so every later read reports the fault again instead of half a catalogue.
TEST_F(ContentCatalogueTest, AFailedLoadStoresNothing) {
  h.WriteContent("Configs/Counted.json", "broken");
  ContentCatalogue catalogue(&h.engine().resources());
  EXPECT_THROW(catalogue.Get<CountedConfig>(), quarnel::Error);
  EXPECT_EQ(catalogue.Find<CountedConfig>(), nullptr);
  EXPECT_THROW(catalogue.Get<CountedConfig>(), quarnel::Error);
  EXPECT_EQ(CountedConfig::loads, 2);
}

TEST_F(ContentCatalogueTest, PutContentWinsAndACatalogueWithoutResourcesNamesWhatItLacks) {
  h.WriteContent("Configs/Counted.json", "from the file");
  ContentCatalogue catalogue(&h.engine().resources());
  auto own = std::make_shared<CountedConfig>();
  own->text = "put";
  catalogue.Put(own);
  EXPECT_EQ(catalogue.Get<CountedConfig>().text, "put");
  EXPECT_EQ(CountedConfig::loads, 0);

  ContentCatalogue bare;
  try {
    bare.Get<CountedConfig>();
    ADD_FAILURE() << "a catalogue without resources made content up";
  } catch (const quarnel::Error& e) {
    EXPECT_NE(e.message().find("Configs/Counted"), std::string::npos) << e.message();
  }
}

// The accessors read a scope's catalogue while it lasts, else the running engine's; a new engine starts
// from a catalogue of its own, so content read by an earlier one is read again.
TEST_F(ContentCatalogueTest, TheCurrentCatalogueIsTheScopesElseTheEngines) {
  h.WriteContent("Configs/Counted.json", "engine");
  ContentCatalogue& engines = ContentCatalogue::current();
  EXPECT_EQ(&engines, ContentCatalogue::Of(h.engine()).get());
  EXPECT_EQ(ContentCatalogue::current().Get<CountedConfig>().text, "engine");
  {
    auto own = std::make_shared<ContentCatalogue>();
    own->Put(std::make_shared<CountedConfig>(CountedConfig{"scoped"}));
    ContentCatalogue::Scope scope(own);
    EXPECT_EQ(&ContentCatalogue::current(), own.get());
    EXPECT_EQ(ContentCatalogue::current().Get<CountedConfig>().text, "scoped");
  }
  EXPECT_EQ(&ContentCatalogue::current(), &engines);

  h.WriteContent("Configs/Counted.json", "restarted");
  h.RestartEngine();
  EXPECT_EQ(ContentCatalogue::current().Get<CountedConfig>().text, "restarted");
  EXPECT_EQ(CountedConfig::loads, 2);
}

}  // namespace
