// The whole game through its real trees and content: a scripted player plays a run with each hero, and the
// stored progress afterwards holds what the run paid.
#include <gtest/gtest.h>

#include <string>

#include "meta/level/Experience.h"
#include "platform/engine/Json.h"
#include "platform/engine/Preferences.h"
#include "runtime/save/SaveController.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/ScriptedPlayer.h"
#include "tests/support/SourceDir.h"

namespace quarnel::e2e {
namespace {

constexpr int kFrameLimit = 60 * 60 * 30;  // an hour of play at 30 frames a second: a run is far shorter

// The stored GameProgress record, with the experience counted from level 1.
struct Progress {
  int money = 0;
  int crystals = 0;
  int experience = 0;
  int stagesPassed = 0;
  int weapons = 0;
  int hero = 0;
};

Progress ParseProgress(const std::string& text) {
  const Json json = Json::parse(text);
  Progress p;
  p.money = json.at("money").get<int>();
  p.crystals = json.at("prem").get<int>();
  p.stagesPassed = json.at("stagePassed").get<int>();
  p.weapons = static_cast<int>(json.at("allWeapons").size());
  p.hero = json.at("currentChar").get<int>();
  p.experience = json.at("exp").get<int>();
  for (int level = 1; level < json.at("level").get<int>(); ++level)
    p.experience += Experience::GetNeedLevelExp(level);
  return p;
}

Progress ReadProgress(GameSession& session) {
  return ParseProgress(session.StoredRecord("GameProgress"));
}

// What a new store opened over the file reads, as after the process was killed.
Progress ReadFileProgress(GameSession& session) {
  const Preferences file(session.engine().preferences().file());
  return ParseProgress(file.GetString(SaveController::KeyOf<SaveController::Progress>("GameProgress")));
}

// The shipped menu has the hero page's window.
bool MenuHasHeroPage() {
  return testing::ReadSourceFile("content/Scenes/MainMenu.json").find("\"GUIChooseHero\"") !=
         std::string::npos;
}

// The hero `hero` opened in the stored progress, as a player who bought it earlier has it; chosen there too
// when `chosen` (the menu has no page to choose it on).
void StoreHeroOpened(GameSession& session, int hero, bool chosen) {
  Json json = Json::parse(session.StoredRecord("GameProgress"));
  if (chosen) json["currentChar"] = hero;
  Json& open = json["charListOpen"];
  while (static_cast<int>(open.size()) <= hero) open.push_back(false);
  open[static_cast<std::size_t>(hero)] = true;
  session.StoreRecord("GameProgress", json.dump());
}

// Where a run got to, for a failure message.
std::string Describe(const RunRecord& run) {
  std::string out = "started " + std::to_string(run.runStarted);
  for (const StageRecord& stage : run.stages)
    out += "; stage " + std::to_string(stage.stage) + ": arenas entered " +
           std::to_string(stage.arenasEntered) + "/" + std::to_string(stage.arenas) + ", won " +
           std::to_string(stage.arenasWon) + (stage.reachedFinish ? ", finished" : "");
  out += std::string(run.backInMenu ? "; back in menu" : "") + "; aimed frames " +
         std::to_string(run.framesFiring) + ", pickups " + std::to_string(run.pickupsTaken) + ", boosters " +
         std::to_string(run.boostersTaken) + ", boss fought " + std::to_string(run.bossFought) + ", died " +
         std::to_string(run.died) + ", result " + std::to_string(run.resultShown);
  return out;
}

class FullRun : public ::testing::TestWithParam<int> {};

TEST_P(FullRun, AScriptedRunThroughThreeStagesPaysItsTakingsIntoTheStoredProgress) {
  const int hero = GetParam();
  SessionOptions options;
  options.seed = 11;
  GameSession session(options);
  // A first start makes the new player's progress; the stored copy is the baseline.
  ASSERT_TRUE(session.OpenMenu());
  session.harness().Step(10);
  session.Restart();
  const bool heroPage = MenuHasHeroPage();
  StoreHeroOpened(session, hero, !heroPage);
  session.Restart();
  const Progress before = ReadProgress(session);

  ASSERT_TRUE(session.OpenMenu());
  PlayerOptions playerOptions;
  playerOptions.hero = hero;
  playerOptions.healthFactor = 8;
  ScriptedPlayer player(session, playerOptions);
  for (int frame = 0; frame < kFrameLimit && !player.done(); ++frame) player.Step();

  const RunRecord& run = player.record();
  ASSERT_TRUE(run.backInMenu) << "the run never came back to the menu: " << Describe(run);
  EXPECT_EQ(run.heroChosenInMenu, heroPage);
  ASSERT_EQ(run.stages.size(), 3u) << Describe(run);
  for (const StageRecord& stage : run.stages) {
    SCOPED_TRACE("stage " + std::to_string(stage.stage));
    EXPECT_GT(stage.arenas, 0);
    EXPECT_EQ(stage.arenasEntered, stage.arenas) << "the player walked into every arena";
  }
  EXPECT_TRUE(run.stages[0].reachedFinish);
  EXPECT_TRUE(run.stages[1].reachedFinish);
  EXPECT_EQ(run.stages[0].arenasWon, run.stages[0].arenas);
  EXPECT_EQ(run.stages[1].arenasWon, run.stages[1].arenas);
  EXPECT_GT(run.framesFiring, 0);
  EXPECT_GT(run.enemiesKilled, 0);
  EXPECT_GT(run.pickupsTaken, 0);
  EXPECT_GE(run.boostersTaken, 1);
  EXPECT_TRUE(run.bossFought);
  EXPECT_TRUE(run.resultShown);
  EXPECT_TRUE(run.bossKilled || (run.died && run.reviveRefused))
      << "a win, or a death with the revive refused";
  EXPECT_GT(run.coins, 0);
  EXPECT_GE(run.experience, 500 + 615) << "at least the two stage bonuses";

  // Killed in the menu, before any quit: the file holds the run's pay-out. Then the game quits and starts
  // again: so does the stored progress.
  const Progress killed = ReadFileProgress(session);
  session.Restart();
  for (const Progress& after : {killed, ReadProgress(session)}) {
    EXPECT_EQ(after.money - before.money, run.coins);
    EXPECT_EQ(after.crystals - before.crystals, run.crystals);
    EXPECT_EQ(after.experience - before.experience, run.experience);
    EXPECT_EQ(after.weapons - before.weapons, run.weapons);
    EXPECT_EQ(after.stagesPassed - before.stagesPassed, run.bossKilled ? 1 : 0);
    EXPECT_EQ(after.hero, hero);
  }
  for (const auto& m : session.harness().log())
    EXPECT_NE(m.type, LogType::Exception) << m.message << "\n" << m.stackTrace;
}

std::string HeroName(const ::testing::TestParamInfo<int>& info) {
  return info.param == 0 ? std::string("Ranged") : std::string("Melee");
}

INSTANTIATE_TEST_SUITE_P(Heroes, FullRun, ::testing::Values(0, 1), HeroName);

}  // namespace
}  // namespace quarnel::e2e
