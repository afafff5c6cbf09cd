// The busy arena's play frame with the HUD (computed, nothing drawn; the time is the part before the render
// phase) with 20 enemies and with 30 (its goal: 2 ms median, 4 ms p99 on one core, so run it under taskset),
// the whole frame of that run paused with its pause window open, the same frame drawn at 1280x720, and the
// stage load behind the curtain. Each reports median and p99 frame times and the heap allocations once the
// pools are warm (every operator new of the program is counted), per frame and in all over the measured
// frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <vector>

#include "bench/play/BusyArena.h"
#include "bench/support/AllocationCounter.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "platform/engine/Engine.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1200;
constexpr int kEnemies = 20;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Median and p99 of a sample, in milliseconds, as counters named after `name`.
void Report(benchmark::State& state, const char* name, std::vector<double> samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) { return samples[static_cast<std::size_t>(q * (samples.size() - 1))] * 1e3; };
  state.counters[std::string(name) + "_median_ms"] = at(0.5);
  state.counters[std::string(name) + "_p99_ms"] = at(0.99);
}

// The calling thread's own CPU time, waits excluded.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Stamps the render phase of every frame: its start, the end of its work on the CPU and, when `finish`, the
// end of the GL queue (llvmpipe rasterises on the CPU too), and the main thread's CPU time in between.
struct RenderPhaseTimer {
  RenderPhaseTimer(quarnel::Engine& engine, bool finish) {
    engine.AddHook(quarnel::FramePhase::Render, -1000000, "bench render start", [this] {
      start = Clock::now();
      threadStart = ThreadSeconds();
    });
    engine.AddHook(quarnel::FramePhase::Render, 1000000, "bench render end", [this, finish] {
      submitted = Clock::now();
      threadSubmitted = ThreadSeconds();
      if (finish) glFinish();
      finished = Clock::now();
    });
  }
  Clock::time_point start, submitted, finished;
  double threadStart = 0, threadSubmitted = 0;
};

// Live bullets, awake enemies and the roster's kinds, so that the figures say what they measured.
void Describe(benchmark::State& state, BusyArena& arena, double bullets) {
  state.counters["bullets"] = bullets;
  state.counters["awake"] = static_cast<double>(arena.AwakeEnemies());
  state.counters["kinds"] = static_cast<double>(arena.EnemyTypes().size());
}

// The argument is the number of awake enemies.
void BM_PlayFrame(benchmark::State& state) {
  BusyArena arena(quarnel::render::DisplayMode::None, static_cast<int>(state.range(0)));
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  // The play part of the frame is everything before the render phase (input, fixed steps, updates, routines,
  // tweens, animators, late updates, scene work); the interface is still laid out and painted after it.
  RenderPhaseTimer render(arena.harness().engine(), false);
  arena.Frame();
  std::vector<double> frames, play;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  play.reserve(static_cast<std::size_t>(state.max_iterations));
  double bullets = 0;
  // The harness's record of the log is not the game's: emptied, it keeps its room for what play logs.
  arena.harness().ClearLog();
  const std::uint64_t before = quarnel::bench::AllocationCount();
  for (auto _ : state) {
    arena.ResetPickups();
    const auto start = Clock::now();
    arena.Frame();
    const double seconds = Seconds(start, Clock::now());
    state.SetIterationTime(Seconds(start, render.start));
    if (frames.size() < frames.capacity()) {
      frames.push_back(seconds);
      play.push_back(Seconds(start, render.start));
    }
    bullets += static_cast<double>(arena.LiveBullets());
  }
  const double count = static_cast<double>(state.iterations());
  const auto allocations = static_cast<double>(quarnel::bench::AllocationCount() - before);
  state.counters["allocs"] = allocations;
  state.counters["allocs_per_frame"] = allocations / count;
  Report(state, "play", std::move(play));
  Report(state, "whole_frame", std::move(frames));
  Describe(state, arena, bullets / count);
}
// 20 and 30 of the arena's roster, mixed kinds; the allocations are counted over 5,000 warm frames.
BENCHMARK(BM_PlayFrame)->Arg(kEnemies)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrame)->Arg(30)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMillisecond);

// A paused run: the pause window opened as the back action opens it, the game stopped at time scale 0. The
// frame keeps the window and its input working; the argument is the number of awake enemies behind it.
void BM_PausedFrame(benchmark::State& state) {
  BusyArena arena(quarnel::render::DisplayMode::None, static_cast<int>(state.range(0)));
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  if (!arena.Pause()) {
    state.SkipWithError("the pause window did not open");
    return;
  }
  std::vector<double> frames;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  const std::uint64_t before = quarnel::bench::AllocationCount();
  for (auto _ : state) {
    const auto start = Clock::now();
    arena.harness().Step();
    const double seconds = Seconds(start, Clock::now());
    state.SetIterationTime(seconds);
    if (frames.size() < frames.capacity()) frames.push_back(seconds);
  }
  state.counters["allocs"] = static_cast<double>(quarnel::bench::AllocationCount() - before);
  Report(state, "paused_frame", std::move(frames));
  state.counters["awake"] = static_cast<double>(arena.AwakeEnemies());
}
BENCHMARK(BM_PausedFrame)->Arg(30)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The HUD's own share of the play frame with 20 enemies: its layout pass (the render phase of an undrawn
// frame holds nothing else) and its painting into the 2D lists (what a drawn frame adds before the driver),
// each a median and p99, and the heap allocations of the painting.
void BM_HudFrame(benchmark::State& state) {
  BusyArena arena(quarnel::render::DisplayMode::None, kEnemies);
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  RenderPhaseTimer render(arena.harness().engine(), false);
  quarnel::ui::UiSystem& ui = quarnel::ui::UiSystem::Of(arena.harness().engine());
  quarnel::render::Draw2D draw;
  const auto paint = [&] {
    draw.begin(1280, 720);
    ui.Draw(draw);
  };
  for (int i = 0; i < 10; ++i) {
    arena.Frame();
    paint();
  }
  std::vector<double> layout, painting;
  layout.reserve(kFrames);
  painting.reserve(kFrames);
  std::uint64_t paintAllocations = 0;
  double quads = 0;
  const std::uint64_t passes = ui.layoutPasses();
  for (auto _ : state) {
    arena.ResetPickups();
    arena.Frame();
    const std::uint64_t before = quarnel::bench::AllocationCount();
    const auto start = Clock::now();
    paint();
    const auto end = Clock::now();
    paintAllocations += quarnel::bench::AllocationCount() - before;
    state.SetIterationTime(Seconds(render.start, render.submitted) + Seconds(start, end));
    if (layout.size() < layout.capacity()) {
      layout.push_back(Seconds(render.start, render.submitted));
      painting.push_back(Seconds(start, end));
    }
    quads += draw.quadCount();
  }
  const double count = static_cast<double>(state.iterations());
  state.counters["paint_allocs_per_frame"] = static_cast<double>(paintAllocations) / count;
  state.counters["quads"] = quads / count;
  state.counters["layout_passes_per_frame"] = static_cast<double>(ui.layoutPasses() - passes) / count;
  Report(state, "layout", std::move(layout));
  Report(state, "paint", std::move(painting));
}
BENCHMARK(BM_HudFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The main camera drawing only the arena's floor and the sky, finished: what a frame of this size costs the
// software rasteriser at least. Drawn after every busy frame, so that both see the same machine.
class FloorAndSkyFrame {
 public:
  explicit FloorAndSkyFrame(BusyArena& arena) {
    auto& world = quarnel::render::RenderWorld::Of(arena.harness().engine());
    for (const auto& item : world.collectMeshItems())
      if (item.material->shader().name() == "Quarnel/Floor") floor_.push_back(item);
  }
  // Seconds, or 0 when there is no main camera; threadSeconds: the main thread's CPU time before the finish.
  double draw(double& threadSeconds) {
    auto* main = quarnel::render::CameraComponent::main();
    if (!main) return 0;
    const auto start = Clock::now();
    const double threadStart = ThreadSeconds();
    renderer_.render(main->camera(), floor_);
    threadSeconds = ThreadSeconds() - threadStart;
    glFinish();
    return Seconds(start, Clock::now());
  }

 private:
  std::vector<quarnel::render::DrawItem> floor_;
  quarnel::render::Renderer renderer_;
};

// The main thread's CPU time at the start and the end of the interface overlays, which follow the cameras.
struct OverlayTimer {
  explicit OverlayTimer(quarnel::Engine& engine) {
    auto& world = quarnel::render::RenderWorld::Of(engine);
    world.addOverlay(std::numeric_limits<int>::min(),
                     [this](quarnel::render::Draw2D&) { start = ThreadSeconds(); });
    world.addOverlay(std::numeric_limits<int>::max(),
                     [this](quarnel::render::Draw2D&) { end = ThreadSeconds(); });
  }
  double start = 0, end = 0;
};

// The whole frame with drawing; the render phase is timed from its first hook to its last, once before the
// GL queue is finished and once after. With llvmpipe the first also holds the driver's own vertex and setup
// work, which it does on the calling thread inside the draw calls, and its waits for the rasteriser threads,
// which it joins at every flush; render_thread_cpu is the main thread's CPU time alone (ours and the
// driver's, no waiting), and render_wait the rest of the render phase before the finish: the main thread
// blocked, mostly in the driver waiting for its rasteriser threads.
void BM_DrawnFrame(benchmark::State& state) {
  BusyArena arena(quarnel::render::DisplayMode::Headless, kEnemies);
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  if (!arena.drawn()) {
    state.SkipWithError("no GL here: headless rendering fell back to drawing nothing");
    return;
  }
  RenderPhaseTimer timer(arena.harness().engine(), true);
  OverlayTimer overlays(arena.harness().engine());
  FloorAndSkyFrame floorAndSky(arena);
  std::vector<double> frames, cpu, render, thread, wait, scene, ui, bare;
  for (auto* samples : {&frames, &cpu, &render, &thread, &wait, &scene, &ui, &bare})
    samples->reserve(kFrames);
  for (int i = 0; i < 10; ++i) arena.Frame();  // the hooks in place, the GL caches warm
  double bullets = 0;
  // The harness's record of the log is not the game's: emptied, it keeps its room for what play logs.
  arena.harness().ClearLog();
  const std::uint64_t before = quarnel::bench::AllocationCount();
  for (auto _ : state) {
    arena.ResetPickups();
    const auto start = Clock::now();
    arena.Frame();
    const double seconds = Seconds(start, Clock::now());
    state.SetIterationTime(seconds);
    if (frames.size() < frames.capacity()) {
      frames.push_back(seconds);
      cpu.push_back(Seconds(timer.start, timer.submitted));
      render.push_back(Seconds(timer.start, timer.finished));
      thread.push_back(timer.threadSubmitted - timer.threadStart);
      wait.push_back(cpu.back() - thread.back());
      scene.push_back(overlays.start - timer.threadStart);
      ui.push_back(overlays.end - overlays.start);
    }
    bullets += static_cast<double>(arena.LiveBullets());
  }
  const double count = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(quarnel::bench::AllocationCount() - before) / count;
  // Outside the measured frames: the same number of floor and sky frames, each after a busy one.
  std::vector<double> busy, bareThread;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    arena.ResetPickups();
    const auto start = Clock::now();
    arena.Frame();
    busy.push_back(Seconds(start, Clock::now()));
    double thread = 0;
    bare.push_back(floorAndSky.draw(thread));
    bareThread.push_back(thread);
  }
  Report(state, "frame", std::move(frames));
  const auto& stats = quarnel::render::RenderWorld::Of(arena.harness().engine()).lastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["items_drawn"] = stats.itemsDrawn;
  state.counters["triangles"] = static_cast<double>(stats.trianglesDrawn);
  state.counters["vertices"] = static_cast<double>(stats.verticesDrawn);
  Report(state, "render_cpu", std::move(cpu));
  Report(state, "render", std::move(render));
  Report(state, "render_thread_cpu", std::move(thread));
  Report(state, "render_wait", std::move(wait));
  Describe(state, arena, bullets / count);
  Report(state, "render_scene_thread_cpu", std::move(scene));
  Report(state, "render_ui_thread_cpu", std::move(ui));
  if (!bare.empty() && bare.front() > 0) {
    std::sort(busy.begin(), busy.end());
    std::sort(bare.begin(), bare.end());
    const double busyMedian = busy[busy.size() / 2], bareMedian = bare[bare.size() / 2];
    state.counters["floor_sky_median_ms"] = bareMedian * 1e3;
    state.counters["busy_alongside_median_ms"] = busyMedian * 1e3;
    state.counters["busy_to_floor_sky"] = busyMedian / bareMedian;
    Report(state, "floor_sky_thread_cpu", std::move(bareThread));
  }
}
BENCHMARK(BM_DrawnFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// The play scene loaded anew, as each stage is: generated, built and spawned until its three arenas stand.
void BM_StageLoad(benchmark::State& state) {
  BusyArena arena(quarnel::render::DisplayMode::None, kEnemies);
  if (!arena.error().empty()) {
    state.SkipWithError(arena.error().c_str());
    return;
  }
  quarnel::testing::EngineHarness& h = arena.harness();
  Contexts& contexts = Contexts::sharedInstance();
  std::vector<double> loads;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!h.LoadScene("PlayScene")) {
      state.SkipWithError("the play scene did not load again");
      return;
    }
    auto& arenas = contexts.game->GetGroup(quarnel::ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
    int frames = 0;
    for (; frames < 60 && arenas.count() < 3; ++frames) h.Step();
    const double seconds = Seconds(start, Clock::now());
    if (arenas.count() < 3) {
      state.SkipWithError("the arenas were not set up again");
      return;
    }
    state.SetIterationTime(seconds);
    loads.push_back(seconds);
    state.counters["frames"] = frames;
  }
  Report(state, "load", std::move(loads));
}
BENCHMARK(BM_StageLoad)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
