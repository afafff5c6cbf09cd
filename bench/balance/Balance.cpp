// How winnable the game is: the scripted player, at the hero's own health, plays one run per seed for each
// hero and each location (difficulty 0, 1, 2 give the three locations and their bosses), headless, each run
// in a child process of its own, a few at a time. Prints per hero and location how many runs cleared stage 1,
// how many won the run, and the median health left at the end of each stage.
// Run: balance [seeds=10] [parallel=4] [hero=-1] [difficulty=-1] (-1: all).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/ScriptedPlayer.h"

namespace {

using namespace quarnel;

constexpr int kFrameLimit = 30 * 60 * 20;  // twenty minutes of game time: a run is far shorter
constexpr int kStages = 3;

struct Game {
  int hero = 0;
  int difficulty = 0;
  int seed = 1;
};

struct Outcome {
  bool stage1Cleared = false;
  bool runWon = false;
  bool bossFought = false;
  float healthLeft[kStages] = {0, 0, 0};
};

// The stored progress of a player who has the hero and has passed `difficulty` stages.
void SetUp(e2e::GameSession& session, const Game& game) {
  session.OpenMenu();
  session.harness().Step(10);
  session.Restart();
  Json json = Json::parse(session.StoredRecord("GameProgress"));
  json["currentChar"] = game.hero;
  json["stagePassed"] = game.difficulty;
  Json& open = json["charListOpen"];
  while (static_cast<int>(open.size()) <= game.hero) open.push_back(false);
  open[static_cast<std::size_t>(game.hero)] = true;
  session.StoreRecord("GameProgress", json.dump());
  session.Restart();
}

Outcome Play(const Game& game) {
  e2e::SessionOptions options;
  options.seed = static_cast<std::uint32_t>(game.seed);
  e2e::GameSession session(options);
  SetUp(session, game);
  Outcome out;
  if (!session.OpenMenu()) return out;
  e2e::ScriptedPlayer player(session, {.hero = game.hero});
  for (int frame = 0; frame < kFrameLimit && !player.done(); ++frame) player.Step();
  const e2e::RunRecord& run = player.record();
  for (std::size_t i = 0; i < run.stages.size() && i < kStages; ++i)
    out.healthLeft[i] = run.stages[i].healthLeft;
  out.stage1Cleared = !run.stages.empty() && run.stages[0].reachedFinish;
  bool allWon = run.stages.size() == kStages;
  for (const e2e::StageRecord& stage : run.stages) allWon = allWon && stage.arenasWon == stage.arenas;
  out.runWon = allWon && run.bossKilled && !run.died;
  out.bossFought = run.bossFought;
  return out;
}

struct Child {
  pid_t pid;
  int pipe;
  Game game;
};

// Plays `game` in a child process; its outcome comes back through a pipe.
Child Start(const Game& game) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Outcome out = Play(game);
    if (write(fds[1], &out, sizeof out) != sizeof out) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  return {pid, fds[0], game};
}

Outcome Finish(const Child& child) {
  Outcome out;
  if (read(child.pipe, &out, sizeof out) != sizeof out) {
    std::fprintf(stderr, "balance: hero %d difficulty %d seed %d ended without an outcome\n", child.game.hero,
                 child.game.difficulty, child.game.seed);
    out = Outcome{};
  }
  close(child.pipe);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return out;
}

float Median(std::vector<float> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 10;
  const int parallel = std::clamp(argc > 2 ? std::atoi(argv[2]) : 4, 1, 4);
  const int onlyHero = argc > 3 ? std::atoi(argv[3]) : -1;
  const int onlyDifficulty = argc > 4 ? std::atoi(argv[4]) : -1;
  std::vector<Game> games;
  for (int hero = 0; hero < 2; ++hero)
    for (int difficulty = 0; difficulty < 3; ++difficulty)
      for (int seed = 1; seed <= seeds; ++seed)
        if ((onlyHero < 0 || hero == onlyHero) && (onlyDifficulty < 0 || difficulty == onlyDifficulty))
          games.push_back({hero, difficulty, seed});
  std::map<std::pair<int, int>, std::vector<Outcome>> outcomes;
  std::vector<Child> running;
  std::size_t next = 0;
  while (next < games.size() || !running.empty()) {
    while (next < games.size() && static_cast<int>(running.size()) < parallel)
      running.push_back(Start(games[next++]));
    const Child child = running.front();
    running.erase(running.begin());
    const Outcome out = Finish(child);
    std::fprintf(stderr, "hero %d location %d seed %d: %s, health left %.0f%% %.0f%% %.0f%%\n",
                 child.game.hero, child.game.difficulty + 1, child.game.seed,
                 out.runWon          ? "won"
                 : out.bossFought    ? "lost to the boss"
                 : out.stage1Cleared ? "stage 1 cleared"
                                     : "lost in stage 1",
                 100 * out.healthLeft[0], 100 * out.healthLeft[1], 100 * out.healthLeft[2]);
    outcomes[{child.game.hero, child.game.difficulty}].push_back(out);
  }
  for (const auto& [key, runs] : outcomes) {
    int cleared = 0, won = 0;
    std::vector<float> health[kStages];
    for (const Outcome& o : runs) {
      cleared += o.stage1Cleared;
      won += o.runWon;
      for (int s = 0; s < kStages; ++s) health[s].push_back(o.healthLeft[s]);
    }
    std::printf(
        "hero %d location %d: stage 1 cleared %d/%zu, run won %d/%zu, median health left %.0f%% %.0f%% "
        "%.0f%%\n",
        key.first, key.second + 1, cleared, runs.size(), won, runs.size(), 100 * Median(health[0]),
        100 * Median(health[1]), 100 * Median(health[2]));
  }
  return 0;
}
