#pragma once

#include "platform/engine/Transform.h"
#include "runtime/core/SceneInterfaces.h"

// A position source over an object's own transform.
class SelfPosSync final : public ISyncPos {
 public:
  explicit SelfPosSync(quarnel::Transform& transform) : _transform(&transform) {}
  quarnel::Vector3 Position() const override { return _transform->position(); }

 private:
  quarnel::Transform* _transform;
};
