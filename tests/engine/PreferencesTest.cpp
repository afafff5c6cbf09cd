#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  Preferences& prefs() { return h.engine().preferences(); }
  std::filesystem::path file() { return h.dataDir() / "preferences.sqlite3"; }
  EngineHarness h;
};

TEST_F(PreferencesTest, ChangesPersistOnlyThroughFlush) {
  prefs().SetString("SaveController+Progress+progress", R"({"coins":10})");
  prefs().SetInt("GPSERVICESWRAPPERCONNECTED", 1);
  EXPECT_TRUE(prefs().HasKey("GPSERVICESWRAPPERCONNECTED"));
  h.RestartEngine();
  EXPECT_FALSE(prefs().HasKey("GPSERVICESWRAPPERCONNECTED"));

  prefs().SetString("text", "héllo\nwörld");
  prefs().SetInt("number", -5);
  prefs().SetString("gone", "x");
  ASSERT_TRUE(prefs().Flush());
  prefs().DeleteKey("gone");
  prefs().SetInt("number", 6);
  ASSERT_TRUE(prefs().Flush());
  h.RestartEngine();
  EXPECT_EQ(prefs().GetString("text"), "héllo\nwörld");
  EXPECT_EQ(prefs().GetInt("number"), 6);
  EXPECT_FALSE(prefs().HasKey("gone"));
  // The other kind of value, or a missing key, gives the fallback.
  EXPECT_EQ(prefs().GetInt("text", 3), 3);
  EXPECT_EQ(prefs().GetString("number", "none"), "none");
  EXPECT_EQ(prefs().GetString("absent", "none"), "none");
}

TEST_F(PreferencesTest, DamagedDatabasesStartEmptyAndAreReplacedAtFlush) {
  for (const char* damage : {"this is not a database at all, just some text that is long enough", ""}) {
    {
      std::ofstream out(file(), std::ios::binary | std::ios::trunc);
      out << damage;
    }
    h.ClearLog();
    h.RestartEngine();
    EXPECT_FALSE(prefs().HasKey("key"));
    if (*damage) {
      EXPECT_TRUE(h.Logged(LogType::Warning, "damaged")) << damage;
    }
    prefs().SetInt("key", 7);
    EXPECT_TRUE(prefs().Flush());
    h.RestartEngine();
    EXPECT_EQ(prefs().GetInt("key"), 7);
  }
}

TEST_F(PreferencesTest, ADatabaseWithoutOurTableStartsEmpty) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (a INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  h.RestartEngine();
  EXPECT_TRUE(h.Logged(LogType::Warning, "damaged"));
  prefs().SetString("k", "v");
  ASSERT_TRUE(prefs().Flush());
  h.RestartEngine();
  EXPECT_EQ(prefs().GetString("k"), "v");
}

TEST_F(PreferencesTest, AnUnwritableFolderFailsTheFlushWithAnError) {
  std::ofstream(h.dataDir() / "file") << "x";
  Preferences blocked(h.dataDir() / "file" / "preferences.sqlite3");
  blocked.SetInt("k", 1);
  EXPECT_FALSE(blocked.Flush());
  EXPECT_TRUE(h.Logged(LogType::Error, "Cannot write stored preferences"));
  EXPECT_EQ(blocked.GetInt("k"), 1);  // memory keeps the values
}

}  // namespace
}  // namespace quarnel::testing
