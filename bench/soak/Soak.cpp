// The scripted player plays run after run, headless and as fast as the machine allows, through half an hour
// of game time (by default); at the end of every stage it reports what is alive, pooled and allocated and
// how long the stage's frames took. Run: soak [minutes] [seed].
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "SoakSample.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/PlayField.h"
#include "tests/e2e/support/ScriptedPlayer.h"

namespace {

using namespace quarnel;

// The heap the menu may gain per run without a leak, from the second run on: the first fills the resource
// caches and sizes the entity stores to the most it needed at once, and later runs still add in steps that
// level off as they meet content new to them; the player's inventory and records grow with every run.
constexpr double kMenuHeapPerRunBytes = 256 * 1024;
// A stage takes a few minutes of game time; one that goes on this long will not end.
constexpr double kStuckSeconds = 15 * 60;

struct Limit {
  double share;  // of the first figure
  double plus;   // on top of it
};

// Whether `last` rose above `first` by more than `limit`; says so.
bool Rose(const char* where, const char* what, double first, double last, Limit limit) {
  if (last <= first * (1 + limit.share) + limit.plus) return false;
  std::printf("  %s grew: %s %.0f -> %.0f\n", where, what, first, last);
  return true;
}

// Compares two samples taken at the same point of different runs, and the heap from `heapFrom` on. Back in
// the menu every run's world is gone, so every count must come back exactly. In a stage the layout and the
// fight differ from run to run by a quarter and more: there only growth far beyond that counts.
bool Grew(const char* where, const soak::StageSample& first, const soak::StageSample& last,
          const soak::StageSample& heapFrom) {
  const bool exact = first.inMenu;
  const Limit count = exact ? Limit{0, 0} : Limit{0.5, 2};
  const Limit heap = exact ? Limit{0, kMenuHeapPerRunBytes * (last.run - heapFrom.run)} : Limit{0.15, 0};
  bool grew = false;
  for (std::size_t i = 0; i < first.entities.size(); ++i)
    grew |= Rose(where, soak::kContextNames[i], first.entities[i], last.entities[i], count);
  grew |= Rose(where, "scene objects", first.sceneObjects, last.sceneObjects, count);
  grew |= Rose(where, "pooled objects", first.pooledObjects, last.pooledObjects, count);
  if (heapFrom.run == last.run)
    std::printf("  %s: the heap is compared from the second run on, and there is none after it\n", where);
  else
    grew |= Rose(where, "heap bytes", static_cast<double>(heapFrom.heapBytes),
                 static_cast<double>(last.heapBytes), heap);
  return grew;
}

// Where the player and the enemy it would fight stand, for the report of a stuck stage.
void DescribeStuck(const e2e::ScriptedPlayer& player) {
  Contexts& contexts = Contexts::sharedInstance();
  const e2e::RunRecord& run = player.record();
  if (!run.runStarted || run.stages.empty()) {
    std::printf("no run began in the menu for %.0f minutes of game time.\n", kStuckSeconds / 60);
    return;
  }
  std::printf("run %zu, stage %d: no end after %.0f minutes of game time; the run is stuck.\n",
              player.runs().size(), run.stages.back().stage, kStuckSeconds / 60);
  GameEntity* hero = e2e::PlayField::Player(contexts);
  if (!hero) return;
  const Vector3 me = e2e::PlayField::PositionOf(hero);
  std::printf("  the player stands at (%.1f, %.1f)", me.x, me.z);
  if (GameEntity* enemy = e2e::PlayField::NearestAwakeEnemy(contexts, me)) {
    const Vector3 them = e2e::PlayField::PositionOf(enemy);
    std::printf(", the nearest awake enemy%s at (%.1f, %.1f) with health %.0f",
                enemy->isBoss() ? " (the boss)" : "", them.x, them.z,
                enemy->hasHealth() ? enemy->health()->value : 0.0f);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 30;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  e2e::SessionOptions options;
  options.seed = seed;
  e2e::GameSession session(options);
  if (!session.OpenMenu()) {
    std::fprintf(stderr, "soak: the menu did not load\n");
    return 1;
  }
  e2e::ScriptedPlayer player(session, {.hero = 0, .healthFactor = 20, .runAgain = true});
  const double frameDelta = 1.0 / 30.0;
  const double limit = minutes * 60;
  std::printf("As each stage ended: the difficulty (every run plays at the first's), live entities per\n");
  std::printf(
      "context (total: totalGame), scene objects, pooled objects, heap in use, where the sample was\n");
  std::printf(
      "taken (next: the next stage began; menu: the run is over), the stage's frame times in ms and\n");
  std::printf("the messages logged in it.\n%s\n", soak::Heading().c_str());
  GlobalContext& global = *Contexts::sharedInstance().global;
  const int difficulty = global.hasDifficult() ? global.difficult()->difficulty : 0;
  std::vector<double> frameMs;
  std::vector<soak::StageSample> samples;
  int ended = 0;
  double seconds = 0, stageSince = 0;
  bool stuck = false;
  for (long frame = 0; seconds < limit; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    player.Step();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    seconds = static_cast<double>(frame + 1) * frameDelta;
    if (player.stagesEnded() == ended) {
      if (seconds - stageSince < kStuckSeconds) continue;
      DescribeStuck(player);
      stuck = true;
      break;
    }
    stageSince = seconds;
    // A stage ended (the next one began, or the run is back in the menu): measure what it left.
    ended = player.stagesEnded();
    const bool inMenu = player.runs().back().backInMenu;
    // The harness keeps every message logged: let them go before the heap is measured.
    const int logLines = static_cast<int>(session.harness().log().size());
    session.harness().ClearLog();
    samples.push_back(soak::Sample(static_cast<int>(player.runs().size()), player.lastEndedStage(), inMenu,
                                   seconds, logLines, std::move(frameMs)));
    std::printf("%s\n", soak::Describe(samples.back()).c_str());
    // A won run raises the difficulty, and with it the size of every stage: each run plays at the first's,
    // so that runs compare.
    if (inMenu) global.ReplaceDifficult(difficulty);
    std::fflush(stdout);
    frameMs.clear();
  }
  // Each point's first sample against its last: the menu after a run, and the start of each next stage at
  // each difficulty. Keyed by stage and difficulty; stage 0 is the menu.
  std::map<std::pair<int, int>, std::vector<soak::StageSample>> byPoint;
  for (const soak::StageSample& s : samples)
    byPoint[s.inMenu ? std::pair{0, 0} : std::pair{s.stage, s.difficulty}].push_back(s);
  bool grew = false;
  for (const auto& [point, at] : byPoint) {
    const std::string where = point.first == 0 ? "back in the menu"
                                               : "after stage " + std::to_string(point.first) +
                                                     " at difficulty " + std::to_string(point.second);
    if (at.size() < 2) {
      std::printf("  %s: one run only, not compared\n", where.c_str());
      continue;
    }
    grew |= Grew(where.c_str(), at.front(), at.back(), point.first == 0 ? at[1] : at.front());
  }
  std::printf("%zu runs, %zu stage samples over %.0f s of game time: %s%s\n", player.runs().size(),
              samples.size(), seconds, grew ? "something grew" : "nothing grew",
              stuck ? "; stopped: a run got stuck" : "");
  return stuck ? 3 : grew ? 2 : 0;
}
