#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

namespace quarnel {
class Component;
class SceneObject;
}  // namespace quarnel

namespace quarnel::ui {

class Canvas;

// The quads an overlay canvas gave when it was last painted, with what the painting read: every object's
// active flag, placement, components and children, and each interface component's look (a graphic's
// version, a group's alpha, a control's interactable state, enabled flags). While none of it changed the
// canvas is given again from the quads instead of being painted. A canvas found changed time after time
// (one with a moving part) is kept ever more rarely, so that remembering costs it next to nothing.
class PaintCache {
 public:
  // True when the canvas was kept and looks as it did then, on a screen of the same size: give recording().
  bool Replayable(const Canvas& root, Vector2 screen);
  const render::Draw2D::Recording& recording() const { return recording_; }
  // The canvas was painted since `mark` in the lists (faultless: no graphic failed to draw).
  void Painted(const Canvas& root, Vector2 screen, const render::Draw2D& draw, std::size_t mark,
               bool faultless);

 private:
  enum class Kind { Rect, Graphic, Group, Control, Behaviour };
  struct Watched {
    const Component* component;
    std::size_t index;  // among its object's components
    Kind kind;
    std::uint64_t look;
  };
  struct Node {
    const SceneObject* object;
    std::uint64_t id;
    bool active;
    std::size_t componentCount, childCount;
    std::uint64_t placement;  // the Transform's version
    std::size_t watchedEnd;   // its watched components end here
    std::size_t extent;
  };

  static constexpr int kMaxBackOff = 5;  // kept at least every 32nd painting

  static std::uint64_t Look(const Component& component, Kind kind);
  bool Unchanged(const Canvas& root, Vector2 screen) const;
  void Keep(const Canvas& root, Vector2 screen, const render::Draw2D& draw, std::size_t mark);
  void Record(const SceneObject& object, bool active);

  std::vector<Node> nodes_;
  std::vector<Watched> watched_;
  render::Draw2D::Recording recording_;
  Vector2 screen_{};
  std::uint64_t atlasGeneration_ = 0;
  bool kept_ = false;
  int misses_ = 0;  // checks in a row that found it changed
  int wait_ = 0;    // paintings to go before it is kept again
};

}  // namespace quarnel::ui
