#pragma once

#include <memory>
#include <vector>

#include "runtime/core/EntityComposer.h"

namespace quarnel::render {
class TrailRenderer;
class TrailRendererComponent;
}  // namespace quarnel::render

// Hands the view's trails to its entity (one list, shared with the entity) and erases them when the
// entity ends.
class TrailComposer final : public EntityComposer {
 public:
  std::vector<quarnel::render::TrailRendererComponent*> trails;  // authored

  void InitComposer(GameEntity* entity) override;
  void DestroyComposer(GameEntity* entity) override;

 private:
  std::shared_ptr<std::vector<quarnel::render::TrailRenderer*>> shared_;
};
