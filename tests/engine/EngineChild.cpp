// A process for the tests to kill or to signal: the store written in a loop, or the application headless.
//   engine_child flush <store> <keys> <generation> <steps>   writes every key at the generation in one
//                                                 flush, killed after that many steps (exit 0 if fewer)
//   engine_child game <content dir> <data dir>    runs the scene "Start" headless until quit
//   engine_child window-game <content> <data>     the same in a window, its X id in "<data>/window"
//   engine_child recover <store file> <steps>     opens a damaged store on a disk that kills the process
//                                                 after that many steps of its recovery (exit 0 if fewer)
// Prints "ready" on stdout once the work is under way.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/engine/FaultyDisk.h"
#include "tests/engine/StoreRows.h"

// Last: Xlib defines macros (None, Status) that the headers above use as names.
#include <SDL2/SDL_syswm.h>

namespace {

void Ready() {
  std::puts("ready");
  std::fflush(stdout);
}

// One flush of every key at the generation, on a disk that kills the process after that many steps.
int FlushGeneration(const char* file, int keys, int generation, int steps) {
  quarnel::Preferences store(file);
  for (int i = 0; i < keys; ++i)
    store.SetString(quarnel::testing::StoreKey(i), quarnel::testing::StoreValue(generation, i));
  store.SetInt("generation", generation);
  quarnel::testing::FaultyDisk disk;
  disk.FailAfter(quarnel::testing::FaultyDisk::Fault::Kill, steps);
  return store.Flush() ? 0 : 3;
}

quarnel::Application* g_app = nullptr;

// Where a test finds the window to destroy.
void WriteWindowId(const std::filesystem::path& file) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (g_app->window() && SDL_GetWindowWMInfo(g_app->window(), &info) && info.subsystem == SDL_SYSWM_X11)
    std::ofstream(file) << info.info.x11.window;
}

// Stores a mark on the quit path only (the application flushes it).
class MarksQuit : public quarnel::Behaviour {
 protected:
  void Start() override {
    WriteWindowId(quarnel::Engine::current().options().dataDir / "window");
    Ready();
  }
  void OnApplicationQuit() override { quarnel::Engine::current().preferences().SetInt("quit", 1); }
};

int Game(const char* content, const char* data, bool headless) {
  quarnel::TypeRegistry::global().Register<MarksQuit>("MarksQuit");
  quarnel::ApplicationOptions options;
  options.headless = headless;
  options.contentDir = content;
  options.dataDir = data;
  options.scene = "Start";
  quarnel::Application app(options);
  g_app = &app;
  return app.Run();
}

int Recover(const char* file, int steps) {
  quarnel::testing::FaultyDisk disk;
  disk.FailAfter(quarnel::testing::FaultyDisk::Fault::Kill, steps);
  quarnel::Preferences store(file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "flush" && argc == 6)
    return FlushGeneration(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  if (mode == "game" && argc == 4) return Game(argv[2], argv[3], true);
  if (mode == "window-game" && argc == 4) return Game(argv[2], argv[3], false);
  if (mode == "recover" && argc == 4) return Recover(argv[2], std::atoi(argv[3]));
  std::fprintf(
      stderr,
      "usage: engine_child flush <store> <keys> <generation> <steps> | [window-]game <content> <data> | "
      "recover <store> <steps>\n");
  return 2;
}

// In a window, SDL's video start-up opens a D-Bus connection that libdbus never frees (and a lost display
// is left to the process's end); read by the leak checker of sanitizer builds only.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
