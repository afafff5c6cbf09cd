#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace quarnel {

class Device;
class Input;
class Layers;
class Preferences;
class Resources;
class SceneManager;
class World;

// What an engine is made with; the clock, when given, is not owned and must outlive the engine.
struct EngineOptions {
  std::filesystem::path contentDir;  // the content folder
  std::filesystem::path dataDir;     // the player data folder; empty: preferences in memory only
  Clock* clock = nullptr;            // real time; null: the steady clock
};

// Where other layers plug into the frame. Hooks of one phase run by ascending order, then in the order
// they were added. The frame, in order:
//   1. input events are applied (Input::BeginFrame), then Input hooks (the UI's pointer dispatch);
//   2. fixed steps, fed by the scaled delta: for each step FixedStepBegin hooks, every behaviour's
//      FixedUpdate, then FixedStepEnd hooks (physics simulation and trigger events); none at time scale 0;
//   3. every behaviour's Update, in execution order;
//   4. behaviour routines resume;
//   5. Tweens hooks;
//   6. Animation hooks;
//   7. every behaviour's LateUpdate, in late execution order;
//   8. objects destroyed during the frame are destroyed; queued scene loads and unloads are carried out;
//   9. Render hooks (culling, then drawing and presenting).
enum class FramePhase { Input, FixedStepBegin, FixedStepEnd, Tweens, Animation, Render };

// The engine of one game session: the frame loop, the scenes and everything they stand on.
// One engine is current at a time (the last one constructed); static helpers (Objects...) use it.
class Engine {
 public:
  using HookId = std::uint64_t;

  explicit Engine(EngineOptions options);
  // Destroys every scene (disable and destroy callbacks run).
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();  // Error when there is none
  static Engine* currentOrNull();

  // One whole frame, steps 1 to 9.
  void RunFrame();
  // One fixed step alone (FixedStepBegin hooks, FixedUpdate, FixedStepEnd hooks), for tests.
  void RunFixedStep();

  // Every hook runs behind the exception barrier; name is used in the log. Added from inside a hook, it
  // first runs from the next phase on; removed from inside one, it runs no more. The id stays unique.
  HookId AddHook(FramePhase phase, int order, std::string name, std::function<void()> hook);
  void RemoveHook(HookId id);

  // Application events, delivered at once to every active and enabled behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  // Quit callbacks run at once; the application shell stops after the current frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Owned by the engine and valid as long as it lives.
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }
  Input& input() { return *input_; }
  Preferences& preferences() { return *preferences_; }
  Layers& layers() { return *layers_; }
  Device& device() { return *device_; }
  RoutineScheduler& routines() { return *routines_; }
  World& world() { return *world_; }
  const EngineOptions& options() const { return options_; }

  // Per-engine state of another layer (a physics world...), created on first use, destroyed with the
  // engine after the scenes, so components can still reach it in OnDestroy.
  template <class T>
  T& extension() {
    auto& slot = extensions_[typeid(T)];
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(slot.get());
  }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    int order;
    std::string name;
    std::function<void()> fn;
    bool removed = false;
  };
  void RunHooks(FramePhase phase);
  void RunFixedSteps();

  EngineOptions options_;
  std::unique_ptr<Clock> ownClock_;
  Clock* clock_ = nullptr;
  double lastNow_ = 0;
  double startNow_ = 0;
  double accumulator_ = 0;
  bool quitRequested_ = false;

  std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Layers> layers_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Hook>> hooks_;  // by (phase, order, id)
  std::vector<std::unique_ptr<Hook>> pendingHooks_;
  int runningHooks_ = 0;
  HookId nextHook_ = 1;
  Engine* previous_ = nullptr;
};

}  // namespace quarnel
