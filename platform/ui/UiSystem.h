#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel {
class Engine;
}
namespace quarnel::render {
class Draw2D;
}

namespace quarnel::ui {

class Canvas;
class EventSystem;

// The interface of one engine: its canvases, the screen they span, the layout pass, drawing, and the
// pointer dispatch (EventSystem). Lives as an engine extension.
class UiSystem {
 public:
  UiSystem();
  ~UiSystem();

  // The engine's own, made on first use and destroyed with the engine.
  static UiSystem& Of(Engine& engine);
  // Adds the frame hooks (once per engine): pointers are dispatched in the Input phase, before the
  // frame's updates; the canvases are drawn as the render layer's interface overlay, or only laid out in
  // frames the render layer does not draw.
  static void Install(Engine& engine);

  // Pixels; taken from the screen each frame the interface is drawn or laid out.
  Vector2 screenSize() const { return screen_; }
  void SetScreenSize(Vector2 pixels) { screen_ = pixels; }

  // The enabled root canvases in draw order (bottom first), each fitted to the screen and laid out where
  // it changed since it was last laid out. The list is this system's, rebuilt by the next call.
  const std::vector<Canvas*>& Prepare();
  // How many layout passes ran over the enabled canvases, over the whole or a part of one.
  std::uint64_t layoutPasses() const;
  // Draws every root canvas in order; an overlay that looks as when it was last painted is given again from
  // the quads it gave then.
  void Draw(render::Draw2D& draw);

  // Owned by this interface and as long-lived.
  EventSystem& events() { return *events_; }

  // Canvases join while enabled (they call these themselves); the pointers are not owned.
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);

 private:
  Vector2 screen_{1280, 720};
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::unique_ptr<EventSystem> events_;
  bool installed_ = false;
};

}  // namespace quarnel::ui
