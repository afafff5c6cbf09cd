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
#include "tests/e2e/support/GameSession.h"
#include "tests/e2e/support/ScriptedPlayer.h"

namespace {

using namespace quarnel;

// Growth of a stage's figures from its first run to its last, beyond the noise of a busy stage.
bool Grew(const soak::StageSample& first, const soak::StageSample& last) {
  bool grew = false;
  auto check = [&](const char* what, double a, double b, double slack) {
    if (b > a * (1 + slack) + 2) {
      std::printf("  stage %d grew: %s %.0f -> %.0f\n", first.stage, what, a, b);
      grew = true;
    }
  };
  for (std::size_t i = 0; i < first.entities.size(); ++i)
    check(soak::kContextNames[i], first.entities[i], last.entities[i], 0.25);
  check("scene objects", first.sceneObjects, last.sceneObjects, 0.25);
  check("pooled objects", first.pooledObjects, last.pooledObjects, 0.5);
  check("heap bytes", static_cast<double>(first.heapBytes), static_cast<double>(last.heapBytes), 0.25);
  return grew;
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
  std::printf(
      " run stage  game s  audio   game global  input  total     ui  objects  pooled   heap MB  median     "
      "p99     max\n");
  std::vector<double> frameMs;
  std::vector<soak::StageSample> samples;
  int ended = 0;
  double seconds = 0;
  for (long frame = 0; seconds < limit; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    player.Step();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    seconds = static_cast<double>(frame + 1) * frameDelta;
    if (player.stagesEnded() == ended) continue;
    // A stage ended (the next one began, or the run is back in the menu): measure what it left.
    ended = player.stagesEnded();
    samples.push_back(soak::Sample(static_cast<int>(player.runs().size()), player.lastEndedStage(), seconds,
                                   std::move(frameMs)));
    std::printf("%s\n", soak::Describe(samples.back()).c_str());
    std::fflush(stdout);
    frameMs.clear();
  }
  // Compare each stage's first sample with its last.
  std::map<int, std::pair<soak::StageSample, soak::StageSample>> byStage;
  for (const soak::StageSample& s : samples) {
    auto [it, fresh] = byStage.try_emplace(s.stage, s, s);
    if (!fresh) it->second.second = s;
  }
  bool grew = false;
  for (const auto& [stage, pair] : byStage) grew |= Grew(pair.first, pair.second);
  std::printf("%zu runs, %zu stage samples over %.0f s of game time: %s\n", player.runs().size(),
              samples.size(), seconds, grew ? "something grew" : "nothing grew");
  return grew ? 2 : 0;
}
