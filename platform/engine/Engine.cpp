/*
 * Owns the engine's subsystems and drives them through each frame in a fixed order. The
 * constructor makes the engine the current one and the destructor restores the one before it, so
 * nested engines must be destroyed in reverse order. RunFrame advances the time, then runs input,
 * fixed steps, updates, routines and the hook phases up to rendering. Hooks stay sorted by phase
 * and order; adding or removing one while hooks run is deferred, so that the running loop's
 * indices stay valid.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Device.h"
#include "platform/engine/Input.h"
#include "platform/engine/Json.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace quarnel {
namespace {

Engine* g_current = nullptr;

// Settings/Layers: {"kind": "layers", "names": {name: number}}. A broken file names no layer and says why.
void LoadLayerNames(Resources& resources, Layers& layers) {
  constexpr std::string_view kPath = "Settings/Layers";
  const TextAsset* text = resources.LoadText(kPath);
  // The file is optional: without it no names are set and nothing is logged.
  if (!text) return;
  try {
    const Json document = ParseConfigDocument(text->text, kPath);
    const ConfigReader root(kPath, "document", document);
    if (root.RequireString("kind") != "layers") root.Fail("\"kind\" must be \"layers\"");
    const ConfigReader names(kPath, "names", root.Require("names"));
    root.Close();
    std::vector<std::pair<int, std::string>> named;
    for (const auto& [name, index] : names.object().items()) {
      const int layer = names.RequireInt(name.c_str());
      if (layer < 0 || layer >= Layers::kCount) names.Fail("\"" + name + "\" must be a layer number 0 to 31");
      named.emplace_back(layer, name);
    }
    // Names are applied only after every entry has passed, so a layer number of 32 in the last
    // entry leaves no earlier name set.
    for (const auto& [layer, name] : named) layers.SetName(layer, name);
  } catch (const Error& e) {
    Log::Error(e.message());
  }
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = g_current;
  // Set before the subsystems are built, so that code run by their constructors finds this engine,
  // though the members created later are still null.
  g_current = this;
  if (!options_.clock) ownClock_ = std::make_unique<SteadyClock>();
  // A clock from the options is not owned and must outlive the engine.
  clock_ = options_.clock ? options_.clock : ownClock_.get();
  Time::Reset();
  resources_ = std::make_unique<Resources>(options_.contentDir);
  layers_ = std::make_unique<Layers>();
  LoadLayerNames(*resources_, *layers_);
  input_ = std::make_unique<Input>();
  preferences_ = std::make_unique<Preferences>(
      options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "preferences.sqlite3");
  device_ = std::make_unique<Device>();
  routines_ = std::make_unique<RoutineScheduler>();
  world_ = std::make_unique<World>(*this);
  scenes_ = std::make_unique<SceneManager>(*world_);
  // Taken last, so the time spent loading above does not count towards the first frame's delta.
  startNow_ = lastNow_ = clock_->Now();
}

Engine::~Engine() {
  // The world shuts down while the scenes, the routines and the current engine are still there for
  // its callbacks. Routines stop before the world is destroyed, because the scheduler was given
  // pointers to their behaviours.
  world_->Shutdown();
  routines_->StopAll();
  scenes_.reset();
  world_.reset();
  extensions_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw Error("No engine is running", "Create an Engine (or a test harness) first.");
  return *g_current;
}

// For code that may run without an engine, such as setting a behaviour's execution order; current
// throws instead.
Engine* Engine::currentOrNull() {
  return g_current;
}

Engine::HookId Engine::AddHook(FramePhase phase, int order, std::string name, std::function<void()> hook) {
  const HookId id = nextHook_++;
  auto entry = std::make_unique<Hook>(Hook{id, phase, order, std::move(name), std::move(hook)});
  // Keep (phase, order, id) order; a hook added while its phase runs waits for the next frame.
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), entry, [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  // Inserting during a run would shift the entries under its index, and a hook could run twice.
  if (runningHooks_ > 0)
    pendingHooks_.push_back(std::move(entry));
  else
    hooks_.insert(at, std::move(entry));
  return id;
}

// During a run a hook is only marked, since it may be removing itself and erasing it would destroy
// the function being executed. The mark also keeps it from running later in the same pass.
void Engine::RemoveHook(HookId id) {
  for (auto& h : hooks_)
    if (h->id == id) h->removed = true;
  std::erase_if(pendingHooks_, [id](const auto& h) { return h->id == id; });
  if (runningHooks_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Engine::RunHooks(FramePhase phase) {
  // Only the outermost run takes in the waiting hooks. One added during Input for Render is picked
  // up by the next run and still called in this frame.
  if (runningHooks_ == 0 && !pendingHooks_.empty()) {
    auto pending = std::move(pendingHooks_);
    pendingHooks_.clear();
    for (auto& h : pending) {
      // upper_bound places a hook after those with the same phase and order, so with orders 0 and
      // 10 present, another 0 goes between them.
      auto at = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const auto& a, const auto& b) {
        return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
      });
      hooks_.insert(at, std::move(h));
    }
  }
  ++runningHooks_;
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    Hook* h = hooks_[i].get();
    if (h->phase != phase || h->removed) continue;
    Guarded(h->name, h->fn);
  }
  --runningHooks_;
  // Marked hooks are erased only once no run, nested or outer, is still using the list.
  if (runningHooks_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Engine::RunFixedStep() {
  Time::BeginFixedStep();
  RunHooks(FramePhase::FixedStepBegin);
  world_->RunFixedUpdate();
  RunHooks(FramePhase::FixedStepEnd);
  Time::EndFixedStep();
}

void Engine::RunFixedSteps() {
  constexpr double kStep = Time::kFixedDeltaTime;
  // Time left over is kept for the next frame: a delta of two and a half steps runs two and
  // carries half a step.
  accumulator_ += Time::deltaTime();
  // The tolerance lets a sum that rounding left just below a full step still count; the
  // accumulator may then end a hair below zero.
  while (accumulator_ + 1e-9 >= kStep) {
    accumulator_ -= kStep;
    RunFixedStep();
  }
}

void Engine::RunFrame() {
  const double now = clock_->Now();
  // Comes before everything else, because the fixed steps below read this frame's delta time. The
  // second value is the time since the engine was built.
  Time::BeginFrame(now - lastNow_, now - startNow_);
  lastNow_ = now;

  input_->BeginFrame();  // 1
  RunHooks(FramePhase::Input);
  RunFixedSteps();                  // 2
  world_->RunUpdate();              // 3
  routines_->ResumeAll();           // 4
  RunHooks(FramePhase::Tweens);     // 5
  RunHooks(FramePhase::Animation);  // 6
  // Runs after the routines, tweens and animation, so late updates see what those changed in this
  // frame.
  world_->RunLateUpdate();          // 7
  world_->EndOfFrame();             // 8
  RunHooks(FramePhase::Render);     // 9
}

void Engine::SendApplicationPause(bool paused) {
  world_->ForEachBehaviour([&](Behaviour& b) {
    // The check is made as each behaviour is reached, so one disabled by an earlier one's callback
    // is skipped.
    if (b.isActiveAndEnabled()) Lifecycle::ApplicationPause(b, paused);
  });
}

void Engine::SendApplicationFocus(bool focused) {
  world_->ForEachBehaviour([&](Behaviour& b) {
    if (b.isActiveAndEnabled()) Lifecycle::ApplicationFocus(b, focused);
  });
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a behaviour that calls Quit from its own quit callback returns at
  // once instead of starting a second round.
  quitRequested_ = true;
  world_->ForEachBehaviour([&](Behaviour& b) {
    if (b.isActiveAndEnabled()) Lifecycle::ApplicationQuit(b);
  });
}

}  // namespace quarnel
