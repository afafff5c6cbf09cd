/*
 * Turns an X protocol error, a lost connection or a destroyed window into a single reported loss.
 * Xlib's error handlers receive no user pointer, so the state is global: g_lost is a loss waiting
 * to be collected by Lost, while g_gone stays set until another watch begins. Construct the watch
 * first, then give it the window, then feed it that window's events.
 */
#include "platform/engine/DisplayLoss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>
#include <utility>

#include "platform/core/Log.h"

namespace quarnel {
namespace {

std::atomic<bool> g_lost{false};
std::atomic<bool> g_gone{false};
// The display's first fault is the news; the ones the teardown of a dead window brings are not.
bool g_displayFaultSeen = false;

int OnXError(Display* display, XErrorEvent* error) {
  // The exchange marks the fault as seen and tells whether one came before, so only the first is
  // reported.
  if (std::exchange(g_displayFaultSeen, true)) return 0;
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  DisplayLossWatch::Report(std::string("an X error (") + text + ", request " +
                           std::to_string(error->request_code) + ")");
  return 0;
}

// Returning from here is not enough to keep running: Xlib then calls the display's exit handler,
// which Watch replaces.
int OnXIOError(Display*) {
  if (std::exchange(g_displayFaultSeen, true)) return 0;
  DisplayLossWatch::Report("the connection to the display was lost");
  return 0;
}

// Returning, where Xlib would exit, lets the run reach its quit save; the dead display does nothing more.
void OnXIOErrorExit(Display*, void*) {}

}  // namespace

DisplayLossWatch::DisplayLossWatch() {
  g_displayFaultSeen = false;
  g_gone.store(false);
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
}

DisplayLossWatch::~DisplayLossWatch() {
  // Null puts Xlib's default handlers back.
  XSetErrorHandler(nullptr);
  XSetIOErrorHandler(nullptr);
}

void DisplayLossWatch::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn the layout of the struct, so it must be filled before the
  // query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  xWindow_ = info.info.x11.window;
  XSetIOErrorExitHandler(info.info.x11.display, OnXIOErrorExit, nullptr);
  // SDL leaves these events off by default; without this HandleEvent would see none.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void DisplayLossWatch::HandleEvent(const SDL_Event& event) const {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify || x.xdestroywindow.window != xWindow_) return;
  // The X errors that follow from using the destroyed window are then not reported as news.
  g_displayFaultSeen = true;
  Report("the display server destroyed the window");
}

void DisplayLossWatch::Report(const std::string& what) {
  g_gone.store(true);
  if (g_lost.exchange(true)) return;
  Log::Warning("The display is gone: " + what + "; quitting");
}

bool DisplayLossWatch::Lost() {
  // Reads and clears in one step, so a report arriving in between is not lost.
  return g_lost.exchange(false);
}

bool DisplayLossWatch::gone() const {
  return g_gone.load();
}

}  // namespace quarnel
