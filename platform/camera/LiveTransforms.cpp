/*
 * Detects destroyed transforms by remembering the object id behind each pointer and asking the
 * world for that id later.
 */
#include "platform/camera/LiveTransforms.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace quarnel {

bool LiveTransforms::Alive(const Transform* transform) {
  if (!transform) return false;
  auto it = std::find_if(seen_.begin(), seen_.end(), [&](const auto& s) { return s.first == transform; });
  if (it == seen_.end()) {
    // The only place where the pointer is dereferenced, hence the need for it to be valid on first
    // sight.
    seen_.emplace_back(transform, transform->object().id());
    return true;
  }
  const SceneObject* object = Engine::current().world().FindLive(it->second);
  // Compares addresses only; the stored pointer itself is not followed.
  return object && &object->transform() == transform;
}

void LiveTransforms::Retain(std::initializer_list<const Transform*> keep) {
  std::erase_if(seen_,
                [&](const auto& s) { return std::find(keep.begin(), keep.end(), s.first) == keep.end(); });
}

}  // namespace quarnel
