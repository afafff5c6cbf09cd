/*
 * Runs the preference store and the game in child processes, since a kill, a stop signal or a lost
 * window ends a whole process. The two store tests raise a step count from zero until the child
 * exits with 0, and after each kill they open the file in this process to see what survived. The
 * game tests wait for the child's "ready" line before they act on it, then judge it by its exit
 * code, its error output and the "quit" value in its preference file. This process opens a child's
 * store only after Wait has returned.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "tests/engine/ChildProcess.h"
#include "tests/engine/DamagedStore.h"
#include "tests/engine/StoreRows.h"
#include "tests/support/EngineHarness.h"

// Last: Xlib defines macros (None, Status) that the headers above use as names.
#include <X11/Xlib.h>

namespace quarnel::testing {
namespace {
namespace fs = std::filesystem;

// Looks at the folder itself, not at subfolders, and returns the matches in no set order. A folder
// that does not exist makes the iterator throw.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(entry.path());
  return out;
}

// Each comparison adds 0 or 1, so a message that holds the text twice still counts once.
int Count(const std::vector<LoggedMessage>& log, std::string_view text) {
  int n = 0;
  for (const LoggedMessage& m : log) n += m.message.find(text) != std::string::npos;
  return n;
}

TEST(StoreCrashTest, AKillAtAnyStepOfAFlushLeavesTheOldOrTheNewStateAndTheStoreReadable) {
  EngineHarness h;  // its temporary folder and the log
  const fs::path file = h.dataDir() / "player" / "preferences.sqlite3";
  constexpr int kKeys = 300;  // several pages
  {
    // The inner scope destroys this store before the first child opens the same file.
    Preferences initial(file);
    for (int i = 0; i < kKeys; ++i) initial.SetString(StoreKey(i), StoreValue(0, i));
    initial.SetInt("generation", 0);
    ASSERT_TRUE(initial.Flush());
  }
  int generation = 0;
  int interruptedTransactions = 0;
  // There is no upper limit: each round lets the child get one step further, and the loop ends
  // when the child exits with 0.
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
    // The child gets the generation after the last one found, so the old and the new state differ
    // in the stored number as well as in the values.
    ChildProcess writer({"flush", file.string(), std::to_string(kKeys), std::to_string(generation + 1),
                         std::to_string(steps)});
    const std::optional<int> code = writer.Wait();
    ASSERT_TRUE(code.has_value());
    if (*code != 0) {
      // A child ended by a signal is reported as 128 plus its number: SIGKILL is 9, so 137.
      // Another code means the child failed by itself.
      ASSERT_EQ(*code, 128 + SIGKILL) << writer.ErrorOutput();
      // SQLite keeps its rollback journal beside the database during a transaction. It must be
      // looked for before the store is opened below, as opening may roll the transaction back and
      // remove it.
      interruptedTransactions += fs::exists(file.string() + "-journal");
    }
    h.ClearLog();
    Preferences store(file);
    ASSERT_TRUE(store.writable());
    EXPECT_TRUE(h.LogOf(LogType::Warning).empty());
    // The fallback -1 matches neither allowed generation, so a lost number fails the checks below.
    const int found = store.GetInt("generation", -1);
    if (*code == 0) {
      EXPECT_EQ(found, generation + 1);
    } else {
      ASSERT_TRUE(found == generation || found == generation + 1) << found;
    }
    // The values must belong to the generation just found, so a store with the new number and some
    // old values counts as wrong. Counting gives one failure instead of up to 300.
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i) wrong += store.GetString(StoreKey(i)) != StoreValue(found, i);
    EXPECT_EQ(wrong, 0);
    if (*code == 0) break;  // the flush ended before that step
    // A kill can also land after the commit. If the store held 2 and the child got 3 written
    // before it died, found is 3 and the next child must write 4.
    generation = found;
  }
  EXPECT_GT(interruptedTransactions, 0);  // kills landed inside a transaction, not only between
  EXPECT_TRUE(DamagedCopies(file.parent_path()).empty());
}

TEST(StoreCrashTest, AKillAtAnyStepOfARecoveryLeavesTheSameRowsForTheNextStart) {
  EngineHarness h;
  constexpr int kRows = 200;
  const fs::path file = h.dataDir() / "player" / "preferences.sqlite3";
  WriteCutShortStore(file, kRows);
  const std::string damaged = ReadBytes(file);
  // An uninterrupted recovery of a copy gives the rows that every interrupted one must match. It
  // has its own folder, so nothing it leaves there mixes with the files under test.
  const fs::path reference = h.dataDir() / "reference" / "preferences.sqlite3";
  fs::create_directories(reference.parent_path());
  fs::copy_file(file, reference);
  const std::map<std::string, std::string> expected = RowsOf(Preferences(reference), kRows);
  ASSERT_FALSE(expected.empty());

  // Killed before, while and after writing the new store, and between the steps that put it in place.
  int kills = 0;
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
    // Each round starts from the same damaged bytes in an empty folder; otherwise files left by
    // the previous round would change what the recovery finds.
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the child starts.
    std::ofstream(file, std::ios::binary) << damaged;
    ChildProcess recovery({"recover", file.string(), std::to_string(steps)});
    const std::optional<int> code = recovery.Wait();
    ASSERT_TRUE(code.has_value());
    if (*code == 0) break;  // the recovery ended before that step
    ASSERT_EQ(*code, 128 + SIGKILL) << recovery.ErrorOutput();
    ++kills;
    EXPECT_TRUE(fs::exists(preference_store::ReplacementFile(file)));  // what tells the next start

    h.ClearLog();
    {
      // This first start after the kill has to finish the recovery and warn about it once. The
      // scope closes it before the store is opened again below.
      Preferences next(file);
      EXPECT_EQ(Count(h.LogOf(LogType::Warning), "an earlier recovery did not finish"), 1);
      EXPECT_EQ(RowsOf(next, kRows), expected);
    }
    // One copy with exactly the original bytes is enough; other damaged copies may differ.
    bool kept = false;
    for (const fs::path& copy : DamagedCopies(file.parent_path())) kept = kept || ReadBytes(copy) == damaged;
    EXPECT_TRUE(kept);
    h.ClearLog();
    // The second start must find nothing left to repair, hence no warning and the same rows.
    Preferences after(file);
    EXPECT_TRUE(h.LogOf(LogType::Warning).empty());
    EXPECT_EQ(RowsOf(after, kRows), expected);
  }
  EXPECT_GT(kills, 3);  // more than the three steps of the swap: the writes of the new store too
}

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.WriteContent("Scenes/Start.json",
                   R"({"kind":"scene","objects":[{"name":"Game","components":[{"type":"MarksQuit"}]}]})");
  }
  std::vector<std::string> Game(const fs::path& data) {
    return {"game", h.contentDir().string(), data.string()};
  }
  // Opens the store in this process, so call it after the game on that folder has ended.
  int QuitMark(const fs::path& data) { return Preferences(data / "preferences.sqlite3").GetInt("quit"); }
  EngineHarness h;
};

TEST_F(GameProcessTest, StopSignalsEndAHeadlessRunThroughTheQuitPath) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    // Each signal has its own folder, such as "player-15" for SIGTERM, so a mark left by one run
    // cannot pass for the next.
    const fs::path data = h.dataDir() / ("player-" + std::to_string(signal));
    ChildProcess game(Game(data));
    ASSERT_TRUE(game.WaitForLine("ready")) << game.ErrorOutput();
    game.Signal(signal);
    // An unhandled SIGTERM would give 143 (128 + 15); 0 shows that the game ended by its own exit.
    EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
    EXPECT_EQ(QuitMark(data), 1);  // the quit callbacks ran and their value was flushed
  }
}

// Runs only where a display is (the ctest entry "WindowedGame.UnderXvfb" gives it one).
TEST_F(GameProcessTest, AWindowTheDisplayServerDestroysOrDropsEndsTheRunThroughTheQuitPath) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  struct Case {
    const char* name;
    void (*goAway)(Display*, Window);
  };
  // XDestroyWindow takes away the window alone, while XKillClient closes the whole connection of
  // the client that created it.
  const Case cases[] = {
      {"window destroyed", [](Display* d, Window w) { XDestroyWindow(d, w); }},
      {"connection killed", [](Display* d, Window w) { XKillClient(d, w); }},
  };
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = h.dataDir() / c.name;
    ChildProcess game({"window-game", h.contentDir().string(), data.string()});
    ASSERT_TRUE(game.WaitForLine("ready")) << game.ErrorOutput();
    Window window = 0;
    // If the file is missing or empty the id stays 0, which is no valid window, and the next check
    // stops the test.
    std::ifstream(data / "window") >> window;
    ASSERT_NE(window, 0u);
    c.goAway(display, window);
    // Xlib buffers requests. Without this the server might not get the request, and the Wait below
    // would have nothing to wait for.
    XSync(display, False);
    EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
    EXPECT_NE(game.ErrorOutput().find("The display is gone"), std::string::npos);
    EXPECT_EQ(QuitMark(data), 1);
  }
  XCloseDisplay(display);
}

TEST_F(GameProcessTest, ASecondGameOnTheSameDataFolderSaysSoAndLeavesItAlone) {
  const fs::path data = h.dataDir() / "player";
  ChildProcess first(Game(data));
  ASSERT_TRUE(first.WaitForLine("ready")) << first.ErrorOutput();
  {
    // No "ready" is awaited here: the second game has to end by itself, with code 1.
    ChildProcess second(Game(data));
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.ErrorOutput().find("Another running game uses the player data folder"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(data / "preferences.sqlite3"));  // it neither read nor wrote the store
  }
  {
    // Runs while the first game is still alive, so the refusal above depends on the folder and not
    // on another game running.
    ChildProcess elsewhere(Game(h.dataDir() / "other"));
    ASSERT_TRUE(elsewhere.WaitForLine("ready")) << elsewhere.ErrorOutput();
    elsewhere.Signal(SIGTERM);
    EXPECT_EQ(elsewhere.Wait(), 0);
  }
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(QuitMark(data), 1);

  ChildProcess next(Game(data));  // the folder is free once the first has ended
  ASSERT_TRUE(next.WaitForLine("ready")) << next.ErrorOutput();
  next.Signal(SIGTERM);
  EXPECT_EQ(next.Wait(), 0);
}

}  // namespace
}  // namespace quarnel::testing
