// Loading a scene grows with its size and no faster: the text is parsed and the objects are built in
// time linear in the number of objects (the per-object time is the figure to compare across sizes).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Json.h"
#include "tests/support/EngineHarness.h"

namespace {

// `count` objects side by side at the scene's top level, each with a transform and a field-bearing
// component, as a generated level writes its pieces.
std::string SceneText(std::int64_t count) {
  std::string text = R"({"kind": "scene", "objects": [)";
  for (std::int64_t i = 0; i < count; ++i) {
    if (i) text += ",";
    text += R"({"name": "Piece)" + std::to_string(i) +
            R"(", "transform": {"position": {"x": 1, "y": 0, "z": 2}, "euler": {"x": 0, "y": 90, "z": 0}},)"
            R"( "components": [{"type": "BoxCollider", "fields": {"size": {"x": 1, "y": 2, "z": 1}}}]})";
  }
  return text + "]}";
}

void BM_ParseSceneText(benchmark::State& state) {
  const std::string text = SceneText(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(quarnel::ParseJson(text, "Bench/Scene"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseSceneText)->Arg(80000)->Arg(160000)->Arg(320000)->Unit(benchmark::kMillisecond);

// The library's own parser without the guards, for reference.
void BM_ParseSceneTextUnguarded(benchmark::State& state) {
  const std::string text = SceneText(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(quarnel::Json::parse(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseSceneTextUnguarded)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  quarnel::testing::EngineHarness h;
  h.WriteContent("Scenes/Big.json", SceneText(state.range(0)));
  h.WriteContent("Scenes/Empty.json", R"({"kind": "scene"})");
  for (auto _ : state) {
    if (!h.LoadScene("Big")) state.SkipWithError("the scene did not load");
    state.PauseTiming();
    h.LoadScene("Empty");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
