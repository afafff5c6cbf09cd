/*
 * Checks that the menu's configurations load at start-up from copies of the shipped files, and
 * that a bad one aborts the start. The fixture copies the files and registers the menu's loaders,
 * but leaves LoadConfigurations to each test, so a test can replace a file before anything is
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "meta/RegisterMeta.h"
#include "meta/shop/SCRShopConfig.h"
#include "platform/core/Error.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

// The shipped configurations in a folder of the test's own, and the menu's start-up loaders.
class MetaStartUpTest : public ::testing::Test {
 protected:
  MetaStartUpTest() {
    const std::filesystem::path source = quarnel::testing::SourceDir();
    // Copying keeps the sources untouched when a test overwrites a configuration.
    for (const auto& file : std::filesystem::directory_iterator(source / "content" / "Configs"))
      h.WriteContent("Configs/" + file.path().filename().string(),
                     quarnel::testing::ReadSourceFile(std::filesystem::relative(file.path(), source)));
    RegisterMeta(registry);
    services.content = ContentCatalogue::Of(h.engine());
  }

  quarnel::testing::EngineHarness h;
  GameRegistry registry;
  Services services;
};

// The menu's configurations are in the catalogue once the game has started, before any window asks.
TEST_F(MetaStartUpTest, TheMenusConfigurationsAreReadWhenTheGameStarts) {
  registry.LoadConfigurations(services);
  ASSERT_NE(services.content->Find<SCRShopConfig>(), nullptr);
  EXPECT_FALSE(services.content->Find<SCRShopConfig>()->moneys.empty());
}

// Replaces the shipped shop file with one whose `moneys` list is empty while the other lists are
// present, so the expected message can only come from that entry.
TEST_F(MetaStartUpTest, ABrokenShopFileStopsTheStartUpNamingFileAndEntry) {
  h.WriteContent("Configs/CNFShopConfig.json", R"({"kind": "config", "type": "SCRShopConfig", "fields": {
      "bestOffer": [0], "rareWeapons": [0], "simpleWeapons": [0], "moneys": [], "prems": []}})");
  try {
    registry.LoadConfigurations(services);
    // Reached only if loading did not throw; without it the test would pass silently on a start
    // that accepted the file.
    ADD_FAILURE() << "the game started with a broken shop configuration";
  } catch (const quarnel::Error& e) {
    EXPECT_NE(
        std::string(e.what()).find("Configs/CNFShopConfig: shop: \"moneys\" must hold at least one pack"),
        std::string::npos)
        << e.what();
  }
}

}  // namespace
