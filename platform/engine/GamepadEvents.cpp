/*
 * Feeds SDL's game controller events into Input's queue. Handle opens a controller when SDL
 * announces it, closes it when it leaves, and maps axis and button codes to the engine's own enums
 * before queueing them. Events of every opened controller are passed on with their instance id;
 * Input picks the one that counts when it applies the queue in BeginFrame.
 */
#include "platform/engine/GamepadEvents.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Input.h"

namespace quarnel {
namespace {
// False for axes with no GamepadAxis, such as the triggers; out is then left unset, so the caller
// must drop the event.
bool AxisFromSdl(Uint8 axis, GamepadAxis& out) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      return true;
    default:
      return false;
  }
}

// Face buttons map by position: A is South, X is West. The D-pad and stick clicks fall to the
// default and return false with out untouched.
bool ButtonFromSdl(Uint8 button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    default:
      return false;
  }
}
}  // namespace

GamepadEvents::~GamepadEvents() {
  // Closes the controllers still connected, so it must run before SDL's controller subsystem shuts
  // down.
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
}

bool GamepadEvents::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; every later event names the instance id.
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) {
        Log::Warning(std::string("Cannot open a game controller: ") + SDL_GetError());
        return true;
      }
      open_.push_back(pad);
      input.QueueGamepadConnected(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID id = event.cdevice.which;
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) {
        // Taken out of open_ as well as closed, or the destructor would close the same handle
        // again.
        std::erase(open_, pad);
        SDL_GameControllerClose(pad);
      }
      input.QueueGamepadDisconnected(id);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      if (!AxisFromSdl(event.caxis.axis, axis)) return true;
      // SDL sends -32768 to 32767, so the far negative end gives about -1.00003; Input clamps it
      // when it applies the event.
      float value = static_cast<float>(event.caxis.value) / 32767.0f;
      // SDL's sticks point down for positive y; ours point up.
      if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
      input.QueueGamepadAxis(event.caxis.which, axis, value);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (!ButtonFromSdl(event.cbutton.button, button)) return true;
      if (event.type == SDL_CONTROLLERBUTTONDOWN)
        input.QueueGamepadButtonDown(event.cbutton.which, button);
      else
        input.QueueGamepadButtonUp(event.cbutton.which, button);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace quarnel
