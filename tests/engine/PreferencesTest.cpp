/*
 * Checks that stored preferences survive restarts, damaged files, full disks and locks held by
 * another connection. Values live in memory until Flush writes them to an SQLite file; a damaged
 * file is moved aside unchanged and its readable rows go into a new store. Some tests work through
 * the engine and RestartEngine, others open Preferences on a path directly so that several
 * openings can be compared. FaultyDisk makes writes fail at a chosen point and replaces real
 * waiting, and Holder keeps the file locked from a second connection.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "tests/engine/DamagedStore.h"
#include "tests/engine/FaultyDisk.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Binary mode keeps the bytes exactly as given and trunc drops earlier content. The stream is a
// temporary, so the file is written and closed before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes through a connection of its own, so a test can put rows and tables into the file that
// Preferences itself would not write. The error text stays null on success, and sqlite3_free
// accepts null.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The store's damaged copies beside it.
std::vector<fs::path> DamagedCopies(const fs::path& store) {
  std::vector<fs::path> out;
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test: preferences.sqlite3.damaged-1 counts, preferences.sqlite3 itself does not.
  for (const auto& entry : fs::directory_iterator(store.parent_path()))
    if (entry.path().filename().string().rfind(store.filename().string() + ".damaged-", 0) == 0)
      out.push_back(entry.path());
  return out;
}

class PreferencesTest : public ::testing::Test {
 protected:
  // Asks the engine on each call instead of keeping a reference, so tests can go on using it after
  // RestartEngine.
  Preferences& prefs() { return h.engine().preferences(); }
  fs::path file() { return h.dataDir() / "preferences.sqlite3"; }
  // Each message containing the text adds one, which lets a test demand that something was logged
  // exactly once and not merely at some point.
  int LoggedCount(LogType type, std::string_view text) {
    int n = 0;
    for (const LoggedMessage& m : h.LogOf(type)) n += m.message.find(text) != std::string::npos;
    return n;
  }
  EngineHarness h;
};

TEST_F(PreferencesTest, ChangesPersistOnlyThroughFlush) {
  prefs().SetString("SaveController+Progress+progress", R"({"coins":10})");
  prefs().SetInt("GPSERVICESWRAPPERCONNECTED", 1);
  EXPECT_TRUE(prefs().HasKey("GPSERVICESWRAPPERCONNECTED"));
  // Nothing was flushed, so the restart loses both values.
  h.RestartEngine();
  EXPECT_FALSE(prefs().HasKey("GPSERVICESWRAPPERCONNECTED"));

  prefs().SetString("text", "héllo\nwörld");
  prefs().SetInt("number", -5);
  prefs().SetString("gone", "x");
  ASSERT_TRUE(prefs().Flush());
  // These keys are in the file already, so the second flush has to remove one row and overwrite
  // another, not just add new ones.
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

// A store of many rows (several pages), written by the game itself.
std::map<std::string, std::string> WriteLargeStore(const fs::path& file) {
  std::map<std::string, std::string> rows;
  Preferences store(file);
  for (int i = 0; i < 2000; ++i) {
    const std::string key = "key" + std::to_string(i);
    // The padding brings each value to 67 to 70 characters, and the number in it differs from row
    // to row, so a value recovered under the wrong key would be noticed.
    rows[key] = "value " + std::to_string(i) + std::string(60, 'x');
    store.SetString(key, rows[key]);
  }
  EXPECT_TRUE(store.Flush());
  return rows;
}

TEST_F(PreferencesTest, DamagedStoresAreMovedAsideIntactAndTheirReadableRowsKept) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::map<std::string, int> recovered;  // exactly these, unless `someRows`
    bool someRows = false;                 // a part of the large store, never a wrong value
  };
  // A fixed seed gives the same random bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  const Case cases[] = {
      {"random bytes",
       [&](const fs::path& f) {
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         WriteBytes(f, bytes);
       },
       {}},
      {"text", [](const fs::path& f) { WriteBytes(f, "this is not a database at all, just some text"); }, {}},
      {"truncated",
       [](const fs::path& f) {
         WriteLargeStore(f);
         // Keeps six tenths of the file, so rows in the part that is left can still be read while
         // the rest is gone.
         fs::resize_file(f, fs::file_size(f) * 6 / 10);
       },
       {},
       true},
      {"rows of the wrong types",
       [](const fs::path& f) {
         // Flushing an empty store creates the table that the inserts below need; the temporary is
         // gone before Sql opens the file.
         Preferences(f).Flush();  // our table
         // Only the first row has an integer kind and an integer value that fits. 99999999999 is
         // far above 2147483647, the largest 32-bit int, so that row must be dropped rather than
         // cut down to some wrong number.
         Sql(f,
             "INSERT INTO preferences VALUES ('good', 1, 42, NULL);"
             "INSERT INTO preferences VALUES ('kind as text', 'one', 1, NULL);"
             "INSERT INTO preferences VALUES ('int as text', 1, 'many', NULL);"
             "INSERT INTO preferences VALUES ('int too wide', 1, 99999999999, NULL);"
             "INSERT INTO preferences VALUES ('string as number', 0, NULL, 3.5);"
             "INSERT INTO preferences VALUES (x'00ff', 1, 2, NULL);");
       },
       {{"good", 42}}},
      {"a table of other columns",
       [](const fs::path& f) {
         // The table has the expected name but other columns, so finding the name alone must not
         // be taken as proof of a usable store.
         Sql(f,
             "CREATE TABLE preferences (key BLOB, kind TEXT, amount REAL);"
             "INSERT INTO preferences VALUES ('k', 'v', 1.5)");
       },
       {}},
      {"another program's database",
       [](const fs::path& f) { Sql(f, "CREATE TABLE other (a INTEGER); INSERT INTO other VALUES (1)"); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(h.dataDir());
    fs::create_directories(h.dataDir());
    std::map<std::string, std::string> large;
    // The damage step writes the large store again before cutting it; both runs produce the same
    // rows, so this map still describes what was in the file.
    if (c.someRows) large = WriteLargeStore(file());
    c.damage(file());
    // Read after the damage and before the restart, as the copy moved aside must match these bytes
    // exactly.
    const std::string damaged = ReadBytes(file());
    h.ClearLog();
    h.RestartEngine();

    const std::vector<fs::path> copies = DamagedCopies(file());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), damaged);
    EXPECT_EQ(LoggedCount(LogType::Warning, copies[0].string()), 1);
    if (c.someRows) {
      int kept = 0;
      // Rows may be lost in the cut, but a key that is present must carry its full original value.
      for (const auto& [key, value] : large)
        if (prefs().HasKey(key)) {
          EXPECT_EQ(prefs().GetString(key), value);
          ++kept;
        }
      EXPECT_GT(kept, 0);
    } else {
      for (const auto& [key, value] : c.recovered) EXPECT_EQ(prefs().GetInt(key), value);
    }
    // The recovered rows are in the new store already; the next start finds nothing wrong.
    prefs().SetInt("after", 7);
    ASSERT_TRUE(prefs().Flush());
    // Compared again after the restart, so a recovered row must have reached the file and not just
    // memory. It is true for the case that stores "good" and false for the others.
    const bool goodKept = prefs().HasKey("good");
    h.ClearLog();
    h.RestartEngine();
    EXPECT_TRUE(h.LogOf(LogType::Warning).empty());
    EXPECT_EQ(DamagedCopies(file()).size(), 1u);
    EXPECT_EQ(prefs().GetInt("after"), 7);
    EXPECT_EQ(prefs().HasKey("good"), goodKept);
  }
}

TEST_F(PreferencesTest, ADiskFullDuringARecoveryLeavesTheDamagedStoreToBeRecoveredLater) {
  constexpr int kRows = 200;
  const fs::path store = h.dataDir() / "player" / "preferences.sqlite3";
  FaultyDisk disk;
  WriteCutShortStore(store, kRows);
  const std::string damaged = ReadBytes(store);
  // Restores the same damaged bytes in an empty folder, removing copies and half-written files
  // left by the previous round.
  auto damageStore = [&] {
    fs::remove_all(store.parent_path());
    fs::create_directories(store.parent_path());
    WriteBytes(store, damaged);
  };
  // What a recovery with room to spare keeps, and how many writes it takes.
  disk.FailAfter(FaultyDisk::Fault::None, 0);
  const std::map<std::string, std::string> expected = RowsOf(Preferences(store), kRows);
  const int writes = disk.steps();
  ASSERT_FALSE(expected.empty());

  // Every write the disk can fail at; the next start, or the next flush once there is room, finishes.
  enum class FinishedBy { NextStart, NextFlush };
  // If a recovery took 12 writes, the limits would run from 0 to 11, so each write is once the
  // first to fail. A limit of 12 would let the recovery succeed.
  for (int limit = 0; limit < writes; ++limit) {
    for (FinishedBy finish : {FinishedBy::NextStart, FinishedBy::NextFlush}) {
      SCOPED_TRACE("disk full after " + std::to_string(limit) + " writes, finished by the next " +
                   (finish == FinishedBy::NextStart ? "start" : "flush"));
      damageStore();
      h.ClearLog();
      disk.FailAfter(FaultyDisk::Fault::Full, limit);
      Preferences first(store);
      EXPECT_EQ(RowsOf(first, kRows), expected);  // the game goes on with the recovered rows
      EXPECT_EQ(LoggedCount(LogType::Error, "the recovered store cannot be written"), 1);
      // A change made while the disk is still full stays in memory; whether it survives tells the
      // two ways of finishing apart at the end of the round.
      first.SetInt("after", 1);
      EXPECT_FALSE(first.Flush());
      EXPECT_EQ(ReadBytes(store), damaged);  // where the next start reads it again
      EXPECT_TRUE(DamagedCopies(store).empty());
      // From here on there is room again.
      disk.FailAfter(FaultyDisk::Fault::None, 0);

      h.ClearLog();
      if (finish == FinishedBy::NextFlush) {
        ASSERT_TRUE(first.Flush());
      } else {
        // A second start reads the damaged file afresh and must reach the same rows as the first.
        Preferences next(store);
        EXPECT_EQ(LoggedCount(LogType::Warning, "an earlier recovery did not finish"), 1);
        EXPECT_EQ(RowsOf(next, kRows), expected);
      }
      ASSERT_EQ(DamagedCopies(store).size(), 1u);
      EXPECT_EQ(ReadBytes(DamagedCopies(store)[0]), damaged);
      // The replacement file must be gone once the recovery has finished, or a later start could
      // take it for an unfinished one.
      EXPECT_FALSE(fs::exists(preference_store::ReplacementFile(store)));
      h.ClearLog();
      Preferences after(store);
      EXPECT_TRUE(h.LogOf(LogType::Warning).empty());
      EXPECT_EQ(RowsOf(after, kRows), expected);
      // The next flush writes the first store's memory, including this key. The next start works
      // from the damaged file, which never held it.
      EXPECT_EQ(after.HasKey("after"), finish == FinishedBy::NextFlush);
    }
  }
}

TEST_F(PreferencesTest, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  // SQLite treats a file of zero bytes as a valid empty database, so there is nothing to recover
  // and no copy to make.
  WriteBytes(file(), "");
  h.RestartEngine();
  EXPECT_TRUE(DamagedCopies(file()).empty());
  prefs().SetInt("key", 7);
  ASSERT_TRUE(prefs().Flush());
  h.RestartEngine();
  EXPECT_EQ(prefs().GetInt("key"), 7);
}

// Another connection holds the store in an exclusive transaction until released.
class Holder {
 public:
  // An exclusive transaction keeps other connections from writing, and in SQLite's default journal
  // mode from reading too, until it ends.
  explicit Holder(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closing the connection rolls back an open transaction, so the lock goes even if Release was
  // not called.
  ~Holder() { sqlite3_close(db_); }
  void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PreferencesTest, AStoreLockedAtStartUpIsWaitedForUntilReleased) {
  prefs().SetInt("money", 4242);
  ASSERT_TRUE(prefs().Flush());
  FaultyDisk disk;
  Holder holder(file());
  int waits = 0;
  // The hook runs at each wait and lets go at the third, so the lock is held for exactly three
  // waits, well before the ten-second limit can matter.
  disk.OnWait([&] {
    if (++waits == 3) holder.Release();
  });
  Preferences store(file(), 10s);
  EXPECT_EQ(waits, 3);  // it waited for the lock, and no longer than it was held
  EXPECT_TRUE(store.writable());
  EXPECT_EQ(store.GetInt("money"), 4242);
  store.SetInt("money", 4243);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(Preferences(file()).GetInt("money"), 4243);
}

TEST_F(PreferencesTest, AStoreStillLockedIsNeverWrittenNorTakenForDamaged) {
  prefs().SetInt("money", 4242);
  ASSERT_TRUE(prefs().Flush());
  {
    FaultyDisk disk;  // the timeout's waits take no time
    Holder holder(file());
    // The lock outlasts this timeout, so the store opens without having read the file and must
    // stay unwritable.
    Preferences store(file(), 100ms);
    EXPECT_FALSE(store.writable());
    EXPECT_TRUE(h.Logged(LogType::Warning, "in use by another program"));
    holder.Release();
    store.SetInt("money", 0);  // the defaults a fresh start would write
    // The lock is free by now, yet the flush has to be refused: the store never saw the 4242 on
    // disk and would replace it with 0. The second attempt fails as well but adds no second error.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(LoggedCount(LogType::Error, "Not saving stored preferences"), 1);
  }
  EXPECT_TRUE(DamagedCopies(file()).empty());
  EXPECT_EQ(Preferences(file()).GetInt("money"), 4242);
}

TEST_F(PreferencesTest, ABusyFlushKeepsTheValuesForTheNextOne) {
  // Opened before the lock is taken, so unlike a store locked at start-up it has read the file and
  // may write later.
  Preferences store(file(), 100ms);
  store.SetInt("money", 5);
  {
    FaultyDisk disk;  // the timeout's waits take no time
    Holder holder(file());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(h.Logged(LogType::Error, "in use by another program"));
  }
  // The holder closed at the end of the block above, so the same store can now write the value it
  // kept.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(Preferences(file()).GetInt("money"), 5);
}

TEST_F(PreferencesTest, AnUnwritableFolderFailsTheFlushWithAnError) {
  // A regular file stands where the folder should be, so the folder cannot be created, whatever
  // rights the test runs with.
  std::ofstream(h.dataDir() / "file") << "x";
  Preferences blocked(h.dataDir() / "file" / "preferences.sqlite3");
  blocked.SetInt("k", 1);
  EXPECT_FALSE(blocked.Flush());
  EXPECT_TRUE(h.Logged(LogType::Error, "Cannot write stored preferences"));
  EXPECT_EQ(blocked.GetInt("k"), 1);  // memory keeps the values
}

}  // namespace
}  // namespace quarnel::testing
