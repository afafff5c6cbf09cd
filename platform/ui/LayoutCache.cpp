#include "platform/ui/LayoutCache.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace quarnel::ui {
namespace {

std::uint64_t structureVersion = 1;

Vector2 LocalXY(const SceneObject& object) {
  const Vector3 p = object.transform().localPosition();
  return {p.x, p.y};
}

}  // namespace

void NoteLayoutStructureChanged() {
  ++structureVersion;
}

void LayoutCache::Record(SceneObject& object, std::size_t parent, bool laidOut, std::vector<Node>& into) {
  const std::size_t index = into.size();
  RectTransform* rect = object.GetComponent<RectTransform>();
  LayoutGroup* group = object.GetComponent<LayoutGroup>();
  into.push_back({&object, object.id(), rect, group, rect ? rect->version() : 0, group ? group->version() : 0,
                  LocalXY(object), laidOut, group && group->enabled(), object.childCount(), parent, 1});
  if (laidOut)
    for (std::size_t i = 0; i < object.childCount(); ++i)
      Record(object.child(i), index, object.child(i).activeSelf(), into);
  into[index].extent = into.size() - index;
}

bool LayoutCache::Changed(const Node& node) const {
  const bool isRoot = &node == &nodes_.front();
  if (!isRoot && node.object->activeSelf() != node.laidOut) return true;
  if (!node.laidOut) return false;  // the pass did not read it
  return (node.rect && node.rect->version() != node.rectVersion) ||
         (node.group &&
          (node.group->version() != node.groupVersion || node.group->enabled() != node.groupEnabled)) ||
         !(LocalXY(*node.object) == node.position);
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

// A change of an element moves its siblings when its parent arranges them and resizes every ancestor that
// fits its content; a change of its children only the element itself and those ancestors.
std::size_t LayoutCache::PassRoot(std::size_t index, bool own) const {
  std::size_t at = own ? nodes_[index].parent : index;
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
  structure_ = structureVersion;
}

void LayoutCache::Update(SceneObject& root) {
  if (nodes_.empty() || nodes_.front().object != &root || nodes_.front().id != root.id() ||
      structure_ != structureVersion)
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
