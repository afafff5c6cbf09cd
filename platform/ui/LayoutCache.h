#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel {
class SceneObject;
}

namespace quarnel::ui {

class LayoutGroup;
class RectTransform;

// What the last layout pass over a tree read, so that the next pass runs only over the part that changed:
// the subtree of an element whose rectangle, position, active flag, components or children changed, widened
// to its parent when that arranges its children and on to the ancestors whose group fits its content. The
// result is what a pass over the whole tree gives.
class LayoutCache {
 public:
  // Lays the tree out where it changed since the last call; all of it the first time.
  void Update(SceneObject& root);
  // How many layout passes ran, over the whole tree or a part of it.
  std::uint64_t passes() const { return passes_; }

 private:
  struct Node {
    SceneObject* object;
    std::uint64_t id;
    RectTransform* rect;
    LayoutGroup* group;
    // Where they are among the components (checked before either is read: a component may be gone).
    std::size_t componentCount, rectIndex, groupIndex;
    std::uint64_t rectVersion, groupVersion;
    Vector2 position;  // the Transform's local x and y, which the pass writes
    bool laidOut;      // active, so the pass went through it (the root always)
    bool groupEnabled;
    bool placed;  // the pass writes its position (not so for a root under no rectangle)
    std::size_t childCount;
    std::size_t parent;  // index; the root's is its own
    std::size_t extent;  // nodes in its subtree, itself included
  };

  void Record(SceneObject& object, std::size_t parent, bool laidOut, std::vector<Node>& into);
  bool Changed(const Node& node) const;
  bool ComponentsChanged(const Node& node) const;
  bool ChildrenChanged(std::size_t index) const;
  // The subtree a pass must cover for a change of the node's own state (own: true) or of its children.
  std::size_t PassRoot(std::size_t index, bool own) const;
  void LayOutAll(SceneObject& root);

  std::vector<Node> nodes_, scratch_;
  std::vector<std::size_t> passRoots_;
  std::uint64_t passes_ = 0;
};

}  // namespace quarnel::ui
