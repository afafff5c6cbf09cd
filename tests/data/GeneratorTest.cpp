/*
 * Runs the data model generator as a separate process on a scratch copy of the .decl files and
 * checks its exit status, error text and output. SetUp makes a fresh work folder, Replace edits
 * one declaration in it, and Run writes to its out folder, which stays in place between runs of
 * the same test. That lets a test compare the output before and after an edit, or see that a
 * leftover file is cleared.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/SourceDir.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"

// The generator runs at build time; these cases run it on altered copies of the declarations to show that
// a declaration that breaks a specified order fails the build with a message naming the difference.
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = quarnel::testing::SourceDir();
    // The process id and test name keep test processes that run at the same time out of each
    // other's folders; anything left at this path by an earlier run is removed first.
    work_ = fs::temp_directory_path() / ("quarnel-gen-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_ / "decl");
    for (const auto& entry : fs::directory_iterator(source_ / "data/components"))
      if (entry.path().extension() == ".decl")
        fs::copy_file(entry.path(), work_ / "decl" / entry.path().filename());
  }
  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
  }

  // Edits the first place where from occurs. The ASSERT makes sure the text is there, since an
  // edit that changed nothing would test the unaltered declarations.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    const fs::path path = work_ / "decl" / file;
    std::string text = ReadAll(path);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // the generator starts.
    std::ofstream(path) << text;
  }

  // Exit status of the generator; its error output in `errors`.
  int Run(std::string& errors) {
    const fs::path log = work_ / "stderr.txt";
    const std::string command = std::string("\"") + QUARNEL_PYTHON + "\" \"" +
                                (source_ / "tools/gen_data_model.py").string() + "\" \"" +
                                (work_ / "decl").string() + "\" \"" + (work_ / "out").string() + "\" 2> \"" +
                                log.string() + "\"";
    const int status = std::system(command.c_str());
    errors = ReadAll(log);
    // std::system returns a wait status, not the exit code. A run ended by a signal gives -1,
    // which matches neither the 0 nor the 1 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path source_, work_;
};

TEST_F(GeneratorTest, UnchangedDeclarationsGenerate) {
  std::string errors;
  EXPECT_EQ(Run(errors), 0) << errors;
  EXPECT_TRUE(fs::exists(work_ / "out/data/generated/Game/GameEntity.h"));
}

// The build compiles the files --list names; a file generated but not listed (or listed but not generated)
// breaks it, and a file of an earlier layout left behind could still be included.
TEST_F(GeneratorTest, ListNamesExactlyTheGeneratedFilesAndOldOnesAreRemoved) {
  // Put in place before the run, so its absence afterwards shows that the generator deletes a file
  // it no longer makes.
  const fs::path stale = work_ / "out/data/generated/ComponentReaders.h";
  fs::create_directories(stale.parent_path());
  std::ofstream(stale) << "// from an earlier layout\n";
  std::string errors;
  ASSERT_EQ(Run(errors), 0) << errors;
  EXPECT_FALSE(fs::exists(stale));

  const fs::path listing = work_ / "list.txt";
  const std::string command = std::string("\"") + QUARNEL_PYTHON + "\" \"" +
                              (source_ / "tools/gen_data_model.py").string() + "\" --list \"" +
                              (work_ / "decl").string() + "\" > \"" + listing.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::set<std::string> listed;
  std::istringstream lines(ReadAll(listing));
  for (std::string line; std::getline(lines, line);) listed.insert(line);
  std::set<std::string> written;
  // Made relative to the output folder, because that is how --list names the files.
  for (const auto& entry : fs::recursive_directory_iterator(work_ / "out"))
    if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), work_ / "out").string());
  EXPECT_EQ(listed, written);
  EXPECT_TRUE(written.count("data/generated/types/GameAiTypes.cpp"));
  EXPECT_TRUE(written.count("data/generated/Game/Game.h"));
}

// The entity, context and listener headers that nearly every source includes hold no record, so an edit to a
// record that keeps its members' parameters reaches only its own declaration file's header.
TEST_F(GeneratorTest, ARecordEditChangesOnlyItsDeclarationFilesHeader) {
  std::string errors;
  ASSERT_EQ(Run(errors), 0) << errors;
  const auto headers = [&] {
    std::map<std::string, std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(work_ / "out"))
      if (entry.path().extension() == ".h")
        texts[fs::relative(entry.path(), work_ / "out").string()] = ReadAll(entry.path());
    return texts;
  };
  const auto before = headers();
  // Only the default value changes, from -1 to -2; the member's name and type stay, so signatures
  // built from it stay too.
  Replace("game_arena.decl", "id: int = -1", "id: int = -2");
  ASSERT_EQ(Run(errors), 0) << errors;
  const auto after = headers();

  std::set<std::string> changed;
  for (const auto& [path, text] : after)
    if (before.count(path) == 0 || before.at(path) != text) changed.insert(path);
  EXPECT_EQ(changed, std::set<std::string>{"data/generated/components/GameArenaComponents.h"});
  EXPECT_NE(after.at("data/generated/components/GameArenaComponents.h").find("int id = -2;"),
            std::string::npos);
}

struct Breakage {
  const char* what;
  const char* file;
  const char* from;
  const char* to;
  const char* message;
};

TEST_F(GeneratorTest, DeclarationsThatBreakASpecifiedOrderFail) {
  // Each case changes one thing and gives the text the error must hold. Without the fixed line,
  // for example, TweenObj loses slot 93 and ElectricGraph moves up from 94 into it; with event=Any
  // the Dead component yields AnyDeadListener in place of DeadListener.
  const Breakage cases[] = {
      {"a class renamed so that it sorts elsewhere", "game_character.decl", "comp Health ctx",
       "comp Health class=VitalityComponent ctx", "Game slots differ from contexts.decl"},
      {"a component missing from a context", "game_weapon.decl", "comp Bullet flag\n", "",
       "Game slots differ from contexts.decl: missing Bullet"},
      {"the order exception dropped", "contexts.decl", "  fixed: TweenObj=93\n", "",
       "position 93 holds ElectricGraph, the list says TweenObj"},
      {"an event kind changed", "game_character.decl", "comp Dead event=Self", "comp Dead event=Any",
       "missing DeadListener; not in the list AnyDeadListener"},
      {"an event order changed", "contexts.decl", "AIActivated AnyBoosterChoose",
       "AnyBoosterChoose AIActivated",
       "Game events differ from contexts.decl: position 0 holds AIActivated, the list says AnyBoosterChoose"},
      {"an unknown attribute", "ui.decl", "comp Close flag ctx=Ui", "comp Close flag ctx=Ui sticky",
       "unknown attribute 'sticky'"},
      {"a flag written in place", "game_weapon.decl", "comp Bullet flag\n", "comp Bullet flag inplace\n",
       "flag Bullet has no fields to write in place"},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    // Called by hand to rebuild the declarations for each case; otherwise the breakages would pile
    // up and an earlier one could give the error.
    SetUp();
    Replace(c.file, c.from, c.to);
    std::string errors;
    EXPECT_EQ(Run(errors), 1);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

}  // namespace
