#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

union SDL_Event;
struct SDL_Window;

namespace quarnel {

class DataFolderLock;
class DisplayLossWatch;
class GamepadEvents;

struct ApplicationOptions {
  bool headless = false;             // also headless when no display can be opened
  int frames = -1;                   // stop after this many frames; -1: until quit
  std::filesystem::path contentDir;  // empty: the installed content, else the source tree's
  std::filesystem::path dataDir;     // empty: $XDG_DATA_HOME/quarnel or ~/.local/share/quarnel
  std::string scene = "MainMenu";    // the first scene
  std::string title = "quarnel";
  int width = 1280;
  int height = 720;
};

// The application shell: opens an SDL2 window when a display is available (else runs headless), turns the
// window's events into input and application events, runs frames at the device's target frame rate
// (flat out headless; a few a second, waiting on events, while the window is minimised) until quit, a window
// close, a stop signal (SIGTERM, SIGINT, SIGHUP), the loss of the window or display (DisplayLossWatch) or the
// frame count, then delivers the quit callbacks and flushes the preferences. One game per player data folder:
// when another running game holds it, the engine gets no data folder and Run returns 1 at once.
class Application {
 public:
  explicit Application(ApplicationOptions options);
  ~Application();

  Engine& engine() { return *engine_; }
  bool hasWindow() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }
  // The window is minimised or hidden: nothing of it can be seen, so frames come slowly and draw nothing.
  bool minimised() const { return minimised_; }

  // Seams for the render layer: called before the window is created (GL attributes) and for every event.
  void SetBeforeWindow(std::function<void()> setup) { beforeWindow_ = std::move(setup); }
  void AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
  }

  // Opens the window (when possible), loads the first scene and runs the frames; the process exit code.
  int Run();

  // One window or system event, as the frame loop reads it (tests feed their own).
  void HandleEvent(const SDL_Event& event);

  static std::filesystem::path DefaultDataDir();
  static std::filesystem::path DefaultContentDir();

 private:
  class DesktopBackend;
  bool OpenWindow();
  void PumpEvents();
  bool StopRequested() const;
  void WaitForNextFrame(std::uint64_t frameStartTicks);
  void WaitWhileMinimised();

  ApplicationOptions options_;
  std::unique_ptr<DataFolderLock> dataLock_;
  std::unique_ptr<Engine> engine_;
  SDL_Window* window_ = nullptr;
  bool sdlVideo_ = false;
  bool minimised_ = false;
  std::unique_ptr<DisplayLossWatch> displayWatch_;  // outlives the window: its teardown may raise X errors
  std::unique_ptr<DesktopBackend> backend_;
  std::unique_ptr<GamepadEvents> gamepads_;
  std::function<void()> beforeWindow_;
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

}  // namespace quarnel
