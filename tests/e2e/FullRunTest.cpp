// The whole game through its real trees and content: a scripted player, at the hero's own health, plays a run
// with each hero in each location, and the stored progress afterwards holds exactly what it saw itself take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meta/level/Experience.h"
#include "platform/engine/Json.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/NumberFormat.h"
#include "runtime/save/SaveController.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/ScriptedPlayer.h"
#include "tests/support/SourceDir.h"

namespace quarnel::e2e {
namespace {

constexpr int kFrameLimit =
    30 * 60 * 20;  // twenty minutes of play at 30 frames a second: a run is far shorter
// The experience a stage's finish pays: stages 1 and 2 end at a finish, the third in the boss room.
constexpr int kStageFinishExperience[] = {500, 615};

// The stored GameProgress record, with the experience counted from level 1.
struct Progress {
  int money = 0;
  int crystals = 0;
  int experience = 0;
  int stagesPassed = 0;
  std::vector<int> weapons;  // ids, sorted
  int hero = 0;
  std::vector<bool> heroesOpen;
};

Progress ParseProgress(const std::string& text) {
  const Json json = Json::parse(text);
  Progress p;
  p.money = json.at("money").get<int>();
  p.crystals = json.at("prem").get<int>();
  p.stagesPassed = json.at("stagePassed").get<int>();
  for (const Json& weapon : json.at("allWeapons")) p.weapons.push_back(weapon.at("id").get<int>());
  std::sort(p.weapons.begin(), p.weapons.end());
  p.hero = json.at("currentChar").get<int>();
  for (const Json& open : json.at("charListOpen")) p.heroesOpen.push_back(open.get<bool>());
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

// The hero's price in coins, as the shipped configuration has it.
int HeroPrice(int hero) {
  const Json json = Json::parse(testing::ReadSourceFile("content/Configs/CNFPlayers.json"));
  return std::stoi(json.at("fields")
                       .at("players")
                       .at(static_cast<std::size_t>(hero))
                       .at("price")
                       .at("value")
                       .get<std::string>());
}

// Where a run got to, for a failure message.
std::string Describe(const RunRecord& run) {
  std::string out = "started " + std::to_string(run.runStarted);
  for (const StageRecord& stage : run.stages)
    out += "; stage " + std::to_string(stage.stage) + ": arenas entered " +
           std::to_string(stage.arenasEntered) + "/" + std::to_string(stage.arenas) + ", won " +
           std::to_string(stage.arenasWon) + (stage.reachedFinish ? ", finished" : "") + ", health left " +
           std::to_string(static_cast<int>(100 * stage.healthLeft)) + "%";
  out += std::string(run.backInMenu ? "; back in menu" : "") + "; aimed frames " +
         std::to_string(run.framesFiring) + ", kills " + std::to_string(run.taken.kills) + ", boosters " +
         std::to_string(run.boostersTaken) + ", boss fought " + std::to_string(run.bossFought) + ", died " +
         std::to_string(run.died) + ", result " + std::to_string(run.resultShown);
  return out;
}

// A new player's first start, set up for a run: `difficulty` stages passed (which picks the location and its
// boss), and for a hero not yet owned exactly the coins to buy it.
class E2eRun {
 public:
  E2eRun(std::uint32_t seed, int hero, int difficulty) : session_(Options(seed)), hero_(hero) {
    // A first start makes the new player's progress.
    EXPECT_TRUE(session_.OpenMenu());
    session_.harness().Step(10);
    session_.Restart();
    Json json = Json::parse(session_.StoredRecord("GameProgress"));
    json["stagePassed"] = difficulty;
    const Json& open = json.at("charListOpen");
    price_ = static_cast<std::size_t>(hero) < open.size() && open[static_cast<std::size_t>(hero)].get<bool>()
                 ? 0
                 : HeroPrice(hero);
    json["money"] = json.at("money").get<int>() + price_;
    session_.StoreRecord("GameProgress", json.dump());
    session_.Restart();
    before_ = ReadProgress(session_);
  }

  // Plays from the menu until the run is back in it.
  const RunRecord& Play(PlayerOptions options) {
    EXPECT_TRUE(session_.OpenMenu());
    options.hero = hero_;
    player_.emplace(session_, options);
    for (int frame = 0; frame < kFrameLimit && !player_->done(); ++frame) player_->Step();
    return player_->record();
  }

  // The game quits and starts again: the stored progress must be what it was, less the hero's price, plus
  // what the player saw itself take and what the finished stages and a killed boss pay.
  // Killed in the menu, before any quit, the file holds the run's pay-out already; so does the stored
  // progress after the game quits and starts again.
  void ExpectTakingsStored(const RunRecord& run, int stagesFinished) {
    const Progress killed = ReadFileProgress(session_);
    session_.Restart();
    const int experience = RunExperience(run, stagesFinished);
    std::vector<int> weapons = before_.weapons;
    weapons.insert(weapons.end(), run.taken.weapons.begin(), run.taken.weapons.end());
    std::sort(weapons.begin(), weapons.end());
    EXPECT_LE(run.crystalsSeen, stagesFinished) << "a crystal at most per stage finished";
    for (const Progress& after : {killed, ReadProgress(session_)}) {
      EXPECT_EQ(after.money, before_.money - price_ + run.taken.coins);
      EXPECT_EQ(after.experience, before_.experience + experience);
      EXPECT_EQ(after.weapons, weapons);
      EXPECT_EQ(after.crystals, before_.crystals + run.crystalsSeen);
      EXPECT_EQ(after.stagesPassed, before_.stagesPassed + (run.bossKilled ? 1 : 0));
      EXPECT_EQ(after.hero, hero_);
      ASSERT_GT(after.heroesOpen.size(), static_cast<std::size_t>(hero_));
      EXPECT_TRUE(after.heroesOpen[static_cast<std::size_t>(hero_)]);
    }
  }

  // The result window showed what the player saw itself take, line by line.
  static void ExpectResultShowsTakings(const RunRecord& run, int stagesFinished) {
    const std::vector<int> taken = {run.taken.coins, run.crystalsSeen, RunExperience(run, stagesFinished),
                                    run.taken.kills, stagesFinished};
    std::vector<std::string> lines;
    for (int value : taken) lines.push_back(locale::FormatInt(value));
    EXPECT_EQ(run.resultLines, lines) << "coins, crystals, experience, kills, stages passed";
  }

  // A run logs no error, failed assertion or exception: each is a fault of the game or its content.
  void ExpectCleanLog() {
    for (const auto& m : session_.harness().log())
      EXPECT_TRUE(m.type != LogType::Error && m.type != LogType::Assert && m.type != LogType::Exception)
          << m.message << "\n"
          << m.stackTrace;
  }

  int price() const { return price_; }

 private:
  // What the kills and the finished stages pay in experience.
  static int RunExperience(const RunRecord& run, int stagesFinished) {
    int experience = run.taken.killExperience;
    for (int stage = 0; stage < stagesFinished; ++stage) experience += kStageFinishExperience[stage];
    return experience;
  }

  static SessionOptions Options(std::uint32_t seed) {
    SessionOptions options;
    options.seed = seed;
    return options;
  }

  GameSession session_;
  int hero_;
  int price_ = 0;
  Progress before_;
  std::optional<ScriptedPlayer> player_;
};

struct FullRunCase {
  int hero;
  int difficulty;  // 0, 1, 2: the clock boss's location, the fat boss's, the illusionist's
  std::uint32_t seed;
};

class FullRun : public ::testing::TestWithParam<FullRunCase> {};

TEST_P(FullRun, WinsEveryArenaAndTheBossAndStoresWhatItTook) {
  const FullRunCase c = GetParam();
  E2eRun game(c.seed, c.hero, c.difficulty);
  const RunRecord& run = game.Play({});

  ASSERT_TRUE(run.backInMenu) << "the run never came back to the menu: " << Describe(run);
  EXPECT_TRUE(run.heroChosenInMenu);
  EXPECT_EQ(run.heroBought, game.price() > 0) << "a hero not yet owned is bought on the hero page";
  ASSERT_EQ(run.stages.size(), 3u) << Describe(run);
  for (const StageRecord& stage : run.stages) {
    SCOPED_TRACE("stage " + std::to_string(stage.stage));
    EXPECT_GT(stage.arenas, 0);
    EXPECT_EQ(stage.arenasWon, stage.arenas) << Describe(run);
  }
  EXPECT_TRUE(run.stages[0].reachedFinish);
  EXPECT_TRUE(run.stages[1].reachedFinish);
  EXPECT_GT(run.framesFiring, 0);
  EXPECT_GE(run.boostersTaken, 1);
  EXPECT_TRUE(run.bossFought);
  EXPECT_TRUE(run.bossKilled) << Describe(run);
  EXPECT_FALSE(run.died) << Describe(run);
  EXPECT_TRUE(run.resultShown);
  EXPECT_GT(run.taken.coins, 0);
  EXPECT_GT(run.taken.kills, 0);
  game.ExpectTakingsStored(run, 2);
  game.ExpectResultShowsTakings(run, 2);
  game.ExpectCleanLog();
}

std::string CaseName(const ::testing::TestParamInfo<FullRunCase>& info) {
  static const char* const kBosses[] = {"ClockBoss", "FatBoss", "Illusionist"};
  return std::string(info.param.hero == 0 ? "Ranged" : "Melee") + kBosses[info.param.difficulty];
}

// Seeds of runs the scripted player wins; the sanitizer build, many times slower, plays one.
#ifdef QUARNEL_E2E_ONE_RUN
INSTANTIATE_TEST_SUITE_P(Heroes, FullRun, ::testing::Values(FullRunCase{1, 0, 1}), CaseName);
#else
INSTANTIATE_TEST_SUITE_P(Heroes, FullRun,
                         ::testing::Values(FullRunCase{0, 0, 1}, FullRunCase{0, 1, 2}, FullRunCase{0, 2, 1},
                                           FullRunCase{1, 0, 1}, FullRunCase{1, 1, 2}, FullRunCase{1, 2, 1}),
                         CaseName);
#endif

class Death : public ::testing::TestWithParam<bool> {};

// A player who stops fighting in the first arena dies there. A run has one revive: refused, the run ends at
// the first death; taken, the hero is back on its feet and the run ends at the second. Either way it pays
// what was taken.
TEST_P(Death, EndsTheRunOnceTheHeroStaysDead) {
  const bool takeRevive = GetParam();
  E2eRun game(3, 0, 0);
  const RunRecord& run = game.Play({.takeRevive = takeRevive, .fights = false});

  ASSERT_TRUE(run.backInMenu) << Describe(run);
  ASSERT_EQ(run.stages.size(), 1u) << Describe(run);
  EXPECT_FALSE(run.stages[0].reachedFinish);
  EXPECT_GT(run.stages[0].arenasEntered, 0);
  EXPECT_TRUE(run.died);
  EXPECT_EQ(run.reviveTaken, takeRevive);
  EXPECT_EQ(run.revivedAlive, takeRevive) << "the revive puts the hero back on its feet";
  EXPECT_EQ(run.reviveRefused, !takeRevive) << "no second revive is offered";
  EXPECT_TRUE(run.resultShown);
  EXPECT_FALSE(run.bossKilled);
  game.ExpectTakingsStored(run, 0);
  game.ExpectResultShowsTakings(run, 0);
  game.ExpectCleanLog();
}

INSTANTIATE_TEST_SUITE_P(Revive, Death, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ReviveTaken" : "ReviveRefused");
                         });

}  // namespace
}  // namespace quarnel::e2e
