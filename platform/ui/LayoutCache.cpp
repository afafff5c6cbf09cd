#include "platform/ui/LayoutCache.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace quarnel::ui {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

Vector2 LocalXY(const SceneObject& object) {
  const Vector3 p = object.transform().localPosition();
  return {p.x, p.y};
}

}  // namespace

void LayoutCache::Record(SceneObject& object, std::size_t parent, bool laidOut, std::vector<Node>& into) {
  const std::size_t index = into.size();
  // The first of each, as the pass takes them.
  RectTransform* rect = nullptr;
  LayoutGroup* group = nullptr;
  std::size_t rectIndex = kNone, groupIndex = kNone;
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!rect && (rect = dynamic_cast<RectTransform*>(components[i].get()))) rectIndex = i;
    if (!group && (group = dynamic_cast<LayoutGroup*>(components[i].get()))) groupIndex = i;
  }
  const bool placed = index > 0 || (rect && rect->parentRect());
  into.push_back({&object, object.id(), rect, group, components.size(), rectIndex, groupIndex,
                  rect ? rect->version() : 0, group ? group->version() : 0, LocalXY(object), laidOut,
                  group && group->enabled(), placed, object.childCount(), parent, 1});
  if (laidOut)
    for (std::size_t i = 0; i < object.childCount(); ++i)
      Record(object.child(i), index, object.child(i).activeSelf(), into);
  into[index].extent = into.size() - index;
}

bool LayoutCache::ComponentsChanged(const Node& node) const {
  const auto& components = node.object->components();
  return components.size() != node.componentCount ||
         (node.rect && components[node.rectIndex].get() != node.rect) ||
         (node.group && components[node.groupIndex].get() != node.group);
}

bool LayoutCache::Changed(const Node& node) const {
  const bool isRoot = &node == &nodes_.front();
  if (!isRoot && node.object->activeSelf() != node.laidOut) return true;
  if (!node.laidOut) return false;  // the pass did not read it
  if (ComponentsChanged(node)) return true;
  return (node.rect && node.rect->version() != node.rectVersion) ||
         (node.group &&
          (node.group->version() != node.groupVersion || node.group->enabled() != node.groupEnabled)) ||
         (node.placed && !(LocalXY(*node.object) == node.position));
}

// Compares pointers and ids before any child is read through its node.
bool LayoutCache::ChildrenChanged(std::size_t index) const {
  const Node& node = nodes_[index];
  if (!node.laidOut) return false;
  if (node.object->childCount() != node.childCount) return true;
  std::size_t at = index + 1;
  for (std::size_t i = 0; i < node.childCount; ++i) {
    const Node& child = nodes_[at];
    if (&node.object->child(i) != child.object || child.object->id() != child.id) return true;
    at += child.extent;
  }
  return false;
}

// A change of an element moves its siblings when its parent arranges them, and then resizes every ancestor
// that fits its content; otherwise the element's own subtree holds all it changes. A change of its children
// is one of the element's own subtree, which resizes the ancestors that fit their content.
std::size_t LayoutCache::PassRoot(std::size_t index, bool own) const {
  const Node& node = nodes_[index];
  if (own) {
    const LayoutGroup* arranging = nodes_[node.parent].group;
    if (!(arranging && arranging->enabled()) && node.object->activeSelf()) return index;
  }
  std::size_t at = own ? node.parent : index;
  while (at != 0) {
    const LayoutGroup* group = nodes_[at].group;
    if (!group || !group->enabled() || !group->fitContent()) break;
    at = nodes_[at].parent;
  }
  return at;
}

void LayoutCache::LayOutAll(SceneObject& root) {
  LayoutTree(root);
  ++passes_;
  nodes_.clear();
  Record(root, 0, true, nodes_);
}

void LayoutCache::Update(SceneObject& root) {
  if (nodes_.empty() || nodes_.front().object != &root || nodes_.front().id != root.id())
    return LayOutAll(root);
  passRoots_.clear();
  for (std::size_t i = 0; i < nodes_.size();) {
    const bool own = Changed(nodes_[i]);
    if (own || ChildrenChanged(i)) {
      if (i == 0) return LayOutAll(root);
      passRoots_.push_back(PassRoot(i, own));
      i += nodes_[i].extent;  // its subtree is laid out again, and its nodes may be gone
    } else {
      ++i;
    }
  }
  if (passRoots_.empty()) return;
  std::sort(passRoots_.begin(), passRoots_.end());
  bool sameShape = true;
  std::size_t coveredTo = 0;  // pass roots inside one already laid out are covered by it
  for (const std::size_t at : passRoots_) {
    if (at == 0) return LayOutAll(root);
    if (at < coveredTo) continue;
    const Node node = nodes_[at];
    coveredTo = at + node.extent;
    LayoutTree(*node.object);
    ++passes_;
    scratch_.clear();
    Record(*node.object, node.parent, true, scratch_);
    if (!sameShape || scratch_.size() != node.extent) {
      sameShape = false;
      continue;
    }
    for (std::size_t k = 0; k < scratch_.size(); ++k) {
      Node& into = nodes_[at + k];
      into = scratch_[k];
      if (k > 0) into.parent += at;  // recorded from index 0
    }
  }
  if (!sameShape) {
    nodes_.clear();
    Record(root, 0, true, nodes_);
  }
}

}  // namespace quarnel::ui
