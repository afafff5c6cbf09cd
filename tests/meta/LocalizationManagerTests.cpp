#include <gtest/gtest.h>

#include <string>

#include "meta/menu/LocalizationManager.h"
#include "platform/locale/Localization.h"
#include "tests/support/EngineHarness.h"

namespace {
std::string Table(const std::string& coins) {
  return R"({"languages": [{"code": "en-US", "name": "English", "texts": {"Coins": ")" + coins +
         R"("}}]})";
}
}  // namespace

// Two games in one process, each with its own texts: the second shows its own, not the first one's, and
// a table replaced in between is loaded again too.
TEST(LocalizationManagerTest, EachGameLoadsTheTextsOfItsOwnContent) {
  auto& table = quarnel::locale::Localization::Shared();
  {
    quarnel::testing::EngineHarness first;
    first.WriteContent("Localization/Texts.json", Table("First coins"));
    first.RestartEngine();
    LocalizationManager::EnsureLoaded();
    EXPECT_EQ(table.Text("Coins"), "First coins");
  }
  table.Load(Table("Left behind"));
  quarnel::testing::EngineHarness second;
  second.WriteContent("Localization/Texts.json", Table("Second coins"));
  second.RestartEngine();
  LocalizationManager::EnsureLoaded();
  EXPECT_EQ(table.Text("Coins"), "Second coins");
}
