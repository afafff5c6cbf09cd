// Watches the scripted player's run: the game drawn at 1280x720 through headless GL, a screenshot every few
// seconds of game time (every half second against the boss), shortly after each event of the run (an arena
// woken or won, a booster, the boss, a death, the result) and of the frame just before each event (a window
// the player answers at once is on it), for a person to look through. Not a test.
// Run: e2e_watch OUT_DIR [--hero N] [--seed N] [--health FACTOR] [--every SECONDS] [--difficulty N]
// [--take-revive 0|1]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/render/Screenshot.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/ScriptedPlayer.h"

namespace {

using namespace quarnel;

constexpr double kFrameDelta = 1.0 / 30.0;
constexpr long kFrameLimit = 60L * 60 * 30;

struct WatchOptions {
  std::filesystem::path out;
  int hero = 0;
  unsigned seed = 11;
  float health = 8;
  double every = 10;
  int difficulty = 0;  // stages passed before the run: the run's location follows it
  bool takeRevive = false;
};

bool Parse(int argc, char** argv, WatchOptions& options) {
  if (argc < 2 || argv[1][0] == '-') return false;
  options.out = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const char* value = argv[i + 1];
    if (!std::strcmp(argv[i], "--hero"))
      options.hero = std::atoi(value);
    else if (!std::strcmp(argv[i], "--seed"))
      options.seed = static_cast<unsigned>(std::atoi(value));
    else if (!std::strcmp(argv[i], "--health"))
      options.health = static_cast<float>(std::atof(value));
    else if (!std::strcmp(argv[i], "--every"))
      options.every = std::atof(value);
    else if (!std::strcmp(argv[i], "--difficulty"))
      options.difficulty = std::atoi(value);
    else if (!std::strcmp(argv[i], "--take-revive"))
      options.takeRevive = std::atoi(value) != 0;
    else
      return false;
  }
  return argc % 2 == 0;
}

// The run's events as one line; a change means something happened.
std::string Events(const e2e::RunRecord& run) {
  std::string out = run.runStarted ? "play" : "menu";
  for (const auto& stage : run.stages)
    out += " s" + std::to_string(stage.stage) + ":" + std::to_string(stage.arenasEntered) + "/" +
           std::to_string(stage.arenasWon) + "/" + std::to_string(stage.arenas) +
           (stage.reachedFinish ? "F" : "");
  out += " boosters" + std::to_string(run.boostersTaken);
  if (run.bossFought) out += " boss";
  if (run.bossKilled) out += " bossKilled";
  if (run.died) out += " died";
  if (run.reviveTaken) out += " revive";
  if (run.reviveRefused) out += " refused";
  if (run.resultShown) out += " result";
  if (run.backInMenu) out += " menu";
  return out;
}

// A first start makes the new player's progress; then the hero is opened (as if bought) and the stages
// passed set as asked.
void StoreProgress(e2e::GameSession& session, int hero, int difficulty) {
  session.OpenMenu();
  session.harness().Step(10);
  session.Restart();
  Json progress = Json::parse(session.StoredRecord("GameProgress"));
  progress["stagePassed"] = difficulty;
  Json& open = progress["charListOpen"];
  while (static_cast<int>(open.size()) <= hero) open.push_back(false);
  open[static_cast<std::size_t>(hero)] = true;
  session.StoreRecord("GameProgress", progress.dump());
  session.Restart();
}

}  // namespace

int main(int argc, char** argv) {
  WatchOptions options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: e2e_watch OUT_DIR [--hero N] [--seed N] [--health FACTOR] [--every SECONDS] "
                 "[--difficulty N] [--take-revive 0|1]\n");
    return 2;
  }
  std::filesystem::create_directories(options.out);
  e2e::SessionOptions session_options;
  session_options.seed = options.seed;
  session_options.frameDelta = kFrameDelta;
  session_options.drawn = true;
  e2e::GameSession session(session_options);
  StoreProgress(session, options.hero, options.difficulty);
  if (!session.OpenMenu()) {
    std::fprintf(stderr, "e2e_watch: the menu did not load\n");
    return 1;
  }
  e2e::PlayerOptions player_options;
  player_options.hero = options.hero;
  player_options.healthFactor = options.health;
  player_options.takeRevive = options.takeRevive;
  e2e::ScriptedPlayer player(session, player_options);

  std::string events = Events(player.record());
  std::vector<long> pending;  // frames to capture, after an event
  int shots = 0;
  const auto save = [&](const render::Image& image, double seconds, const char* tag) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%06.1fs%s.png", shots++, seconds, tag);
    render::SavePng(image, (options.out / name).string());
  };
  const long every = static_cast<long>(options.every / kFrameDelta);
  render::Image previous;
  for (long frame = 0; frame < kFrameLimit && !player.done(); ++frame) {
    player.Step();
    const std::string now = Events(player.record());
    if (now != events) {
      std::printf("%7.1f s  %s\n", frame * kFrameDelta, now.c_str());
      std::fflush(stdout);
      events = now;
      if (!previous.pixels.empty()) save(previous, (frame - 1) * kFrameDelta, "-before");
      for (double delay : {0.2, 1.5, 4.0}) pending.push_back(frame + static_cast<long>(delay / kFrameDelta));
    }
    previous = render::CaptureScreen();
    const bool boss = player.record().bossFought && !player.record().resultShown;
    bool capture = frame % (boss ? 15 : every) == 0;
    for (auto it = pending.begin(); it != pending.end();)
      if (*it == frame) {
        capture = true;
        it = pending.erase(it);
      } else {
        ++it;
      }
    if (capture) save(previous, frame * kFrameDelta, "");
  }
  std::printf("done: %s\n", Events(player.record()).c_str());
  return player.done() ? 0 : 1;
}
