#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace quarnel {

class Input;

// Opens SDL game controllers as they come and turns their events into the input queue's gamepad events.
class GamepadEvents {
 public:
  GamepadEvents() = default;
  GamepadEvents(const GamepadEvents&) = delete;
  GamepadEvents& operator=(const GamepadEvents&) = delete;
  ~GamepadEvents();

  // False for events that are not a controller's.
  bool Handle(const SDL_Event& event, Input& input);

 private:
  std::vector<SDL_GameController*> open_;
};

}  // namespace quarnel
