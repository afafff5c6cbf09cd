/*
 * Runs the game's main loop over SDL. The constructor locks the player data folder before it
 * builds the engine on it; Run then opens a window if it can, starts loading the first scene, and
 * repeats pump, frame and wait until something asks it to stop. Events pass through HandleEvent,
 * which queues input or informs the engine and then hands the same event to the listeners. Without
 * SDL video the loop neither pumps nor waits. Signals reach the loop through one atomic flag, and
 * teardown runs from the engine down to the SDL subsystems it relies on.
 */
#include "platform/engine/Application.h"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Device.h"
#include "platform/engine/DisplayLoss.h"
#include "platform/engine/GamepadEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"

namespace quarnel {
namespace fs = std::filesystem;
namespace {

// Letters, digits and function keys map by offset, so Key must list A to Z, Alpha0 to Alpha9 and
// F1 to F12 contiguously and in order: SDLK_c is 2 past SDLK_a and gives Key::A + 2. Keys without
// a mapping give Key::None, which callers drop.
Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
    // Android's Back button acts as Escape.
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return Key::None;
  }
}

// The termination signal last received; the frame loop polls it (a handler may only set a flag).
std::atomic<int> g_stopSignal{0};
// A signal handler may touch only lock-free atomics; one that used a lock could deadlock against
// the thread it interrupted.
static_assert(std::atomic<int>::is_always_lock_free);

// If two signals arrive before the loop polls, the later one replaces the earlier.
void OnStopSignal(int signal) {
  g_stopSignal.store(signal);
}

// SIGTERM, SIGINT and SIGHUP end the run the way a window close does, while it is installed.
class StopSignals {
 public:
  // The flag is cleared before the handlers go in, so a signal left over from an earlier run
  // cannot end this one. The replaced actions are kept by index for the destructor to put back.
  StopSignals() {
    g_stopSignal.store(0);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // True (once, logged) when a stop signal arrived.
  static bool Received() {
    // The exchange reads and clears in one step, so a signal arriving in between is not lost.
    // Logging happens here rather than in the handler, where building strings is not allowed.
    const int signal = g_stopSignal.exchange(0);
    if (signal == 0) return false;
    Log::Message(std::string("Received ") + strsignal(signal) + "; quitting");
    return true;
  }

 private:
  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
  std::array<struct sigaction, 3> previous_{};
};

// Linux exposes the running binary as this link. If it cannot be read, the current directory
// stands in, and the error code overloads keep both lookups from throwing on a file system error.
fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace

// The desktop's browser, clipboard and screen saver, once a window is open.
class Application::DesktopBackend final : public Device::Backend {
 public:
  void OpenURL(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open " + url + ": " + SDL_GetError());
  }
  void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
  std::string GetClipboard() override {
    // SDL allocates the returned text, so it is copied and then released with SDL_free; null
    // becomes an empty string.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  // SDL can only switch the screen saver on or off: a negative timeout keeps the screen awake, and
  // zero or more hands control back to the desktop without passing the length on.
  void SetSleepTimeout(int seconds) override {
    if (seconds < 0)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
};

// A variable that is set but empty counts as unset. With neither variable usable, the result is a
// folder relative to the current directory.
fs::path Application::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quarnel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/quarnel";
  return fs::path(".quarnel");
}

fs::path Application::DefaultContentDir() {
  // Installed: in the data folder beside bin/, or beside the executable; else the source tree's when run
  // from the build tree.
  std::error_code ec;
  // is_directory with an error code returns false for a missing or unreadable candidate instead of
  // throwing, so the search moves on to the next one.
  for (const fs::path& installed : {ExecutableDir() / QUARNEL_INSTALLED_CONTENT, ExecutableDir() / "content"})
    if (fs::is_directory(installed, ec)) return installed.lexically_normal();
  return fs::path(QUARNEL_SOURCE_DIR) / "content";
}

// The lock is taken before the engine exists, so the engine never starts on a folder another game
// holds. In that case it is built with an empty dataDir, and Run refuses to start. A folder that
// merely cannot be locked is still used, with a warning.
Application::Application(ApplicationOptions options) : options_(std::move(options)) {
  // The shell handles the stop signals itself, with or without a window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  EngineOptions engineOptions;
  engineOptions.contentDir = options_.contentDir.empty() ? DefaultContentDir() : options_.contentDir;
  engineOptions.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  dataLock_ = std::make_unique<DataFolderLock>(engineOptions.dataDir);
  if (dataLock_->takenByAnother()) {
    // The other game owns the player's data: this one must not read or write it.
    Log::Error("Another running game uses the player data folder " + engineOptions.dataDir.string() +
               "; close it first (or pass another --data-dir)");
    engineOptions.dataDir.clear();
  } else if (!dataLock_->held()) {
    Log::Warning("The player data folder cannot be locked (" + dataLock_->error() + "); running anyway");
  }
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
}

// The engine goes first, while the window and the backend its device was given still exist.
// Controllers are released before their subsystem shuts down.
Application::~Application() {
  engine_.reset();
  if (gamepads_) {
    gamepads_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Once the watch reports the display gone, the window and video subsystem are left as they are.
  // The watch itself is then freed with the remaining members.
  if (displayWatch_ && displayWatch_->gone()) return;
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  displayWatch_.reset();
}

// False means running headless. The watch is created before SDL touches the display, so it already
// exists when video starts.
bool Application::OpenWindow() {
  displayWatch_ = std::make_unique<DisplayLossWatch>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Message(std::string("No display (") + SDL_GetError() + "); running headless");
    return false;
  }
  // Set before the window is attempted, so that the destructor shuts video down, and events are
  // still pumped, even if window creation fails.
  sdlVideo_ = true;
  // GL attributes need video to be initialised and affect only windows created afterwards, so this
  // is the one place the hook fits.
  if (beforeWindow_) beforeWindow_();
  window_ =
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                       options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Message(std::string("Cannot open a window (") + SDL_GetError() + "); running headless");
    return false;
  }
  displayWatch_->Watch(window_);
  // SDL starts with text input on; it runs only while a text field has the keyboard (see PumpEvents).
  SDL_StopTextInput();
  backend_ = std::make_unique<DesktopBackend>();
  engine_->device().SetBackend(backend_.get());
  // Controllers are optional: without the subsystem the keyboard, mouse and touch still play.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    gamepads_ = std::make_unique<GamepadEvents>();
  else
    Log::Message(std::string("No game controller support (") + SDL_GetError() + ")");
  return true;
}

// Every break below leaves only the switch, so listeners also receive events the shell ignores,
// such as mouse events SDL synthesises from touches.
void Application::HandleEvent(const SDL_Event& event) {
  Input& input = engine_->input();
  int height = options_.height;
  if (window_) SDL_GetWindowSize(window_, nullptr, &height);
  // SDL measures y down from the top edge, while input positions count up from the bottom: in a
  // window 720 high, y = 20 becomes 700. The height is queried per event because the window can be
  // resized.
  auto screen = [&](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(height - y)}; };
  switch (event.type) {
    case SDL_QUIT:
      engine_->Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine_->SendApplicationPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine_->SendApplicationPause(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine_->SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine_->SendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          engine_->SendApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimised_ = false;
          engine_->SendApplicationPause(false);
          break;
        // Hiding slows the frames as minimising does, but sends no pause.
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:  // SDL_QUIT follows only for the last window, and only by default
          engine_->Quit();
          break;
        default:
          break;
      }
      break;
    case SDL_SYSWMEVENT:
      if (displayWatch_) displayWatch_->HandleEvent(event);
      break;
    case SDL_KEYDOWN:
      // Auto-repeat must not look like new presses, so only the first key-down is queued as a key.
      if (!event.key.repeat) {
        if (Key k = KeyFromSdl(event.key.keysym.sym); k != Key::None) input.QueueKeyDown(k);
      } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
        input.QueueText({&Input::kBackspace, 1});  // a held Backspace keeps erasing
      }
      break;
    case SDL_TEXTINPUT:
      input.QueueText(event.text.text);
      break;
    case SDL_KEYUP:
      if (Key k = KeyFromSdl(event.key.keysym.sym); k != Key::None) input.QueueKeyUp(k);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events. The finger cases handle those touches, so taking
      // both would count each one twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // The left button is queued twice, as pointer 0 and as a mouse button; right and middle are
      // mouse buttons only.
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (down)
          input.QueuePointerDown(0, screen(event.button.x, event.button.y));
        else
          input.QueuePointerUp(0, screen(event.button.x, event.button.y));
      }
      const MouseButton button = event.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                                 : event.button.button == SDL_BUTTON_RIGHT  ? MouseButton::Right
                                 : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                            : MouseButton::Count;
      // Count serves as "no such button", so extra side buttons are ignored.
      if (button == MouseButton::Count) break;
      if (down)
        input.QueueMouseButtonDown(button);
      else
        input.QueueMouseButtonUp(button);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Motion with the left button held is a drag of pointer 0; otherwise only the mouse position
      // moves.
      if (event.motion.state & SDL_BUTTON_LMASK)
        input.QueuePointerMove(0, screen(event.motion.x, event.motion.y));
      else
        input.QueueMouseMove(screen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      input.QueueScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = options_.width;
      if (window_) SDL_GetWindowSize(window_, &width, &height);
      // Finger positions run from 0 to 1 with y down. In a 1280 by 720 window, (0.5, 0.25) becomes
      // (640, 540).
      const Vector2 p{event.tfinger.x * static_cast<float>(width),
                      (1.0f - event.tfinger.y) * static_cast<float>(height)};
      // Ids start at 1 because pointer 0 is the mouse: fingerId 5 becomes 6.
      const int id = 1 + static_cast<int>(event.tfinger.fingerId % 1000);
      if (event.type == SDL_FINGERDOWN)
        input.QueuePointerDown(id, p);
      else if (event.type == SDL_FINGERUP)
        input.QueuePointerUp(id, p);
      else
        input.QueuePointerMove(id, p);
      break;
    }
    default:
      if (gamepads_) gamepads_->Handle(event, input);
      break;
  }
  for (auto& listener : listeners_) Guarded("window event listener", [&] { listener(event); });
}

void Application::PumpEvents() {
  if (!sdlVideo_) return;
  const bool typing = engine_->input().textFocus() != nullptr;
  // SDL's text input is toggled only when it disagrees with the focus. Focus is read once per
  // pump, so a change made later takes effect at the next one.
  if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Sleeps off what is left of the frame's budget. At 60 fps with a counter of 1,000,000,000 ticks a
// second, the budget is 16,666,666 ticks; after 6,666,666 elapsed, 10,000 microseconds remain. A
// frame that used up its budget does not wait, nor does a run without a window or with a rate of
// zero or less.
void Application::WaitForNextFrame(std::uint64_t frameStartTicks) {
  const int fps = engine_->device().targetFrameRate();
  if (!window_ || fps <= 0) return;
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t budget = frequency / static_cast<std::uint64_t>(fps);
  const std::uint64_t elapsed = SDL_GetPerformanceCounter() - frameStartTicks;
  if (elapsed < budget) {
    const std::uint64_t micros = (budget - elapsed) * 1000000 / frequency;
    usleep(static_cast<useconds_t>(micros));
  }
}

void Application::WaitWhileMinimised() {
  // Frames go on (timers, loads, the quit save) a few times a second; any event, a restore among them,
  // ends the wait at once.
  constexpr int kMinimisedFrameMs = 200;
  SDL_Event event;
  // The wait takes the event off the queue, so it must be handled here or it would be lost;
  // PumpEvents sees only those behind it.
  if (SDL_WaitEventTimeout(&event, kMinimisedFrameMs)) HandleEvent(event);
}

// Asking has a side effect: Received consumes the signal, so a caller that gets true must stop at
// once, as a second call may return false.
bool Application::StopRequested() const {
  return engine_->quitRequested() || StopSignals::Received() || DisplayLossWatch::Lost();
}

int Application::Run() {
  if (dataLock_->takenByAnother()) return 1;
  // The handlers stay installed until Run returns, by whichever path.
  StopSignals signals;
  if (!options_.headless) OpenWindow();
  auto first = engine_->scenes().LoadSceneAsync(options_.scene);
  for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    // The 0 is never used, since both waits need sdlVideo_.
    const std::uint64_t start = sdlVideo_ ? SDL_GetPerformanceCounter() : 0;
    PumpEvents();
    // Checked after pumping so that a close skips the frame, and again after the frame so that a
    // quit made during it skips the wait.
    if (StopRequested()) break;
    engine_->RunFrame();
    // Loading is asynchronous, so a failure can show up on any frame and is checked after each
    // one.
    if (first && first->failed()) {
      Log::Error("The first scene '" + options_.scene + "' could not be loaded: " + first->error());
      return 1;
    }
    if (StopRequested()) break;
    if (sdlVideo_ && minimised_)
      WaitWhileMinimised();
    else if (sdlVideo_)
      WaitForNextFrame(start);
  }
  // Also reached when the frame count runs out, where nothing has asked the engine to quit yet.
  engine_->Quit();
  // What the quit callbacks stored reaches the file even if none of them flushed.
  engine_->preferences().Flush();
  return 0;
}

}  // namespace quarnel
