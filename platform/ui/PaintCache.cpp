/*
 * Decides whether the quads recorded from an earlier painting of a canvas can be given again.
 * Keeping a painting flattens the object tree, parents before children, into one list and the
 * components that matter into a second list in the same order. A later check walks both lists
 * beside the live tree and stops at the first difference. A failed check drops the record, and
 * Painted makes a new one once its waiting count has run out.
 */
#include "platform/ui/PaintCache.h"

#include <algorithm>
#include <bit>

#include "platform/engine/SceneObject.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace quarnel::ui {

// Packs a component's state into one number, with a flag in the lowest bit: a graphic at version 7
// gives 15 enabled and 14 disabled. The casts are unchecked, so kind must be the one Record found
// for this component.
std::uint64_t PaintCache::Look(const Component& component, Kind kind) {
  switch (kind) {
    case Kind::Rect:
      return static_cast<const RectTransform&>(component).version();
    case Kind::Graphic: {
      const auto& graphic = static_cast<const Graphic&>(component);
      return graphic.version() * 2 + graphic.enabled();
    }
    case Kind::Group: {
      const auto& group = static_cast<const CanvasGroup&>(component);
      // The alpha's bits are widened to 64 before doubling, so none is lost.
      return std::uint64_t{std::bit_cast<std::uint32_t>(group.alpha())} * 2 + group.blocksRaycasts();
    }
    case Kind::Control: {
      const auto& control = static_cast<const Selectable&>(component);
      return std::uint64_t{control.enabled()} * 2 + control.interactable();
    }
    case Kind::Behaviour:
      return static_cast<const Behaviour&>(component).enabled();
  }
  return 0;
}

// An inactive object becomes a single node with nothing below it, so changes inside its subtree do
// not spoil the record.
void PaintCache::Record(const SceneObject& object, bool active) {
  const std::size_t index = nodes_.size();
  // Its world placement brought up to date, so that the next move shows in the version.
  if (active) object.transform().localToWorldMatrix();
  const std::uint64_t placement = active ? object.transform().version() : 0;
  const auto& components = object.components();
  nodes_.push_back({&object, object.id(), active, components.size(), object.childCount(), placement, 0, 1});
  if (active) {
    for (std::size_t i = 0; i < components.size(); ++i) {
      const Component* c = components[i].get();
      Kind kind;
      if (dynamic_cast<const RectTransform*>(c))
        kind = Kind::Rect;
      else if (dynamic_cast<const Graphic*>(c))
        kind = Kind::Graphic;
      else if (dynamic_cast<const CanvasGroup*>(c))
        kind = Kind::Group;
      else if (dynamic_cast<const Selectable*>(c))
        kind = Kind::Control;
      else if (dynamic_cast<const RectMask*>(c) || dynamic_cast<const Canvas*>(c))
        kind = Kind::Behaviour;
      else
        continue;
      watched_.push_back({c, i, kind, Look(*c, kind)});
    }
  }
  nodes_[index].watchedEnd = watched_.size();
  if (active)
    for (std::size_t i = 0; i < object.childCount(); ++i)
      Record(object.child(i), object.child(i).activeSelf());
  // Reached by index, as the recursion may have moved the vector's storage. A node with two
  // childless children gets 3.
  nodes_[index].extent = nodes_.size() - index;
}

bool PaintCache::Replayable(const Canvas& root, Vector2 screen) {
  if (!kept_) return false;
  if (Unchanged(root, screen)) {
    misses_ = 0;
    return true;
  }
  kept_ = false;
  misses_ = std::min(misses_ + 1, kMaxBackOff);
  // Successive failed checks skip 1, 3, 7, 15 and then 31 paintings before the next is kept; one
  // successful check starts the count afresh.
  wait_ = (1 << misses_) - 1;
  return false;
}

void PaintCache::Painted(const Canvas& root, Vector2 screen, const render::Draw2D& draw, std::size_t mark,
                         bool faultless) {
  if (!faultless) return;  // painted again, so that the fault is logged again
  if (wait_ > 0) {
    --wait_;
    return;
  }
  Keep(root, screen, draw, mark);
  kept_ = true;
}

void PaintCache::Keep(const Canvas& root, Vector2 screen, const render::Draw2D& draw, std::size_t mark) {
  nodes_.clear();
  watched_.clear();
  Record(root.object(), true);
  draw.keep(mark, recording_);
  screen_ = screen;
  atlasGeneration_ = render::GlyphAtlas::Shared().generation();
}

// Every object is read through its parent's list of children, compared first, so none that is gone is read.
bool PaintCache::Unchanged(const Canvas& root, Vector2 screen) const {
  // The id is compared as well as the address, since a new object can take the address of one that
  // is gone.
  if (nodes_.empty() || nodes_.front().object != &root.object() || nodes_.front().id != root.object().id() ||
      !(screen == screen_) || atlasGeneration_ != render::GlyphAtlas::Shared().generation())
    return false;
  std::size_t watched = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    const SceneObject& object = *node.object;
    // The root was recorded as active whatever its flag, so its flag is not compared.
    if (i > 0 && object.activeSelf() != node.active) return false;
    if (!node.active) continue;
    const auto& components = object.components();
    if (components.size() != node.componentCount || object.childCount() != node.childCount ||
        object.transform().version() != node.placement)
      return false;
    // The cursor runs on from node to node, as the watched list has the same order.
    for (; watched < node.watchedEnd; ++watched) {
      const Watched& w = watched_[watched];
      // The address is compared first, so Look reads only a component that is still in place.
      if (components[w.index].get() != w.component || Look(*w.component, w.kind) != w.look) return false;
    }
    // The first child directly follows its parent, and each further one lies past the subtree
    // before it: for a node at 4 whose first child has extent 3, the children are at 5 and 8.
    std::size_t at = i + 1;
    for (std::size_t k = 0; k < node.childCount; ++k) {
      if (&object.child(k) != nodes_[at].object || nodes_[at].object->id() != nodes_[at].id) return false;
      at += nodes_[at].extent;
    }
  }
  return true;
}

}  // namespace quarnel::ui
