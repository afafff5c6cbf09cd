/*
 * Keeps a visibility flag for each sphere of a group and reports the flips. Groups enter a shared
 * list when constructed and leave it when destroyed; EvaluateAll walks that list, and evaluate
 * tests the caller's spheres against a frustum taken from the camera once at its start. Without a
 * camera or spheres a group keeps its flags as they are.
 */
#include "platform/render/CullingGroup.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace quarnel::render {
namespace {

std::vector<CullingGroup*>& groups() {
  static std::vector<CullingGroup*> g;
  return g;
}

}  // namespace

CullingGroup::CullingGroup() {
  groups().push_back(this);
}

CullingGroup::~CullingGroup() {
  auto& g = groups();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void CullingGroup::SetBoundingSpheres(const BoundingSphere* spheres, int count) {
  spheres_ = spheres;
  SetBoundingSphereCount(count);
}

void CullingGroup::SetBoundingSphereCount(int count) {
  // A null array or a negative count means no spheres; visible_ is then sized to match count_.
  count_ = spheres_ ? std::max(count, 0) : 0;
  visible_.assign(static_cast<size_t>(count_), 0);
  ++resets_;
}

bool CullingGroup::IsVisible(int index) const {
  return index >= 0 && index < count_ && visible_[static_cast<size_t>(index)];
}

void CullingGroup::evaluate() {
  if (!camera_ || !spheres_) return;
  Frustum f = camera_->frustum();
  for (int i = 0; i < count_; ++i) {
    bool now = SphereInFrustum(f, spheres_[i].position, spheres_[i].radius);
    bool was = visible_[static_cast<size_t>(i)] != 0;
    if (now == was) continue;
    // Stored before the callback, so IsVisible called from inside it gives the new state.
    visible_[static_cast<size_t>(i)] = now;
    if (onStateChanged) {
      unsigned before = resets_;
      onStateChanged({i, now, was});
      // The callback handed in spheres again: their states start over next frame.
      if (resets_ != before) return;
    }
  }
}

void CullingGroup::EvaluateAll() {
  // Index loop: a callback may create or destroy groups.
  auto& g = groups();
  for (size_t i = 0; i < g.size(); ++i) g[i]->evaluate();
}

void CullingGroup::ForgetCamera(const Camera* camera) {
  for (auto* g : groups())
    if (g->camera_ == camera) g->camera_ = nullptr;
}

}  // namespace quarnel::render
