/*
 * Changes scenes behind a curtain, as a coroutine resumed step by step. It closes the curtain,
 * passes through a transit scene, unloads unused resources, loads the level, then waits for a
 * minimum time and for global.isLoaded before opening the curtain.
 */
#include "runtime/scenes/LoadingScene.h"

#include <memory>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "runtime/scenes/SceneCurtain.h"

using quarnel::NextFrame;
using quarnel::Routine;

namespace {
constexpr const char* kTransitScene = "EmptyScene";
constexpr const char* kFallbackScene = "MainMenu";
constexpr float kRealWait = 0.5f;
}  // namespace

std::function<bool()> AsEnumerator(Routine routine) {
  // std::function needs a copyable callable, so the routine is shared and all copies resume the
  // same one.
  auto shared = std::make_shared<Routine>(std::move(routine));
  return [shared] { return shared->Resume(); };
}

// `engine` and `global` are held by reference across frames and must outlive the routine; `level`
// is its own copy.
Routine LoadingScene(quarnel::Engine& engine, GlobalContext& global, std::string level) {
  global.isLoaded(true);
  auto done = std::make_shared<bool>(false);
  SceneCurtain::Get().SetPreloader(true, [done] { *done = true; });
  while (!*done) co_await NextFrame{};

  auto operation = engine.scenes().LoadSceneAsync(kTransitScene);
  while (!operation->isDone() && !operation->failed()) co_await NextFrame{};
  if (operation->failed())
    quarnel::Log::Error(std::string("scene change: the transit scene could not be loaded"));

  engine.resources().UnloadUnused();
  operation = engine.scenes().LoadSceneAsync(level);
  while (!operation->isDone()) {
    if (operation->failed()) {
      // Stops here because going back to the fallback again could repeat without end.
      if (level == kFallbackScene) {
        quarnel::Log::Error("scene change: \"" + level + "\" could not be loaded");
        SceneCurtain::Get().SetPreloader(false, nullptr);
        co_return;
      }
      quarnel::Log::Error("scene change: \"" + level + "\" could not be loaded; back to " + kFallbackScene);
      level = kFallbackScene;
      operation = engine.scenes().LoadSceneAsync(level);
    }
    co_await NextFrame{};
  }

  float timer = kRealWait;
  do {
    timer -= quarnel::Time::unscaledDeltaTime();
    co_await NextFrame{};
  } while (timer > 0);
  co_await NextFrame{};

  for (;;) {
    // Read before the wait, so the curtain opens a frame after the flag was seen true.
    const bool loaded = global.isLoaded();
    co_await NextFrame{};
    if (loaded) break;
  }
  SceneCurtain::Get().SetPreloader(false, nullptr);
}
