#pragma once

#include <string>

union SDL_Event;
struct SDL_Window;

namespace quarnel {

// Xlib ends the process (exit 1) at any protocol error and at the loss of the display connection, which
// skips the quit save; a window the display server destroys sends no close event. While a watch lives,
// all three are recorded instead, and the frame loop ends the run the way a window close does.
class DisplayLossWatch {
 public:
  // Takes Xlib's error handlers; before SDL starts its video, which keeps the handler it finds and puts it
  // back before it closes the display (when the errors of a dead window's teardown arrive).
  DisplayLossWatch();
  ~DisplayLossWatch();
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

  // Watches the window: the connection of its X display, and its destruction. Nothing for other drivers.
  void Watch(SDL_Window* window);

  // The window's events as SDL passes the display's own (SDL_SYSWMEVENT): its destruction is a loss.
  void HandleEvent(const SDL_Event& event) const;

  // Records a loss (logged), unless one is already waiting for Lost.
  static void Report(const std::string& what);
  // True once for each reported loss.
  static bool Lost();
  // True after a loss since this watch began: the window and the display are not to be torn down (SDL
  // would wait for ever for the events of a dead display), the process's end frees them.
  bool gone() const;

 private:
  unsigned long xWindow_ = 0;  // 0: not an X window
};

}  // namespace quarnel
