/*
 * Answers transform and name from the owning scene object, so the component must already be
 * attached to one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/SceneObject.h"

namespace quarnel {

Transform& Component::transform() const {
  return object_->transform();
}

const std::string& Component::name() const {
  return object_->name();
}

}  // namespace quarnel
