/*
 * Tests the facing once, in Start; turning the object later does not bring it back.
 */
#include "runtime/effects/DirectionActivator.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

void DirectionActivator::Start() {
  // With the default vectorDir, a forward of (0, 0, 1) gives 0, so the object is switched off.
  if (quarnel::Vector3::Dot(vectorDir, transform().forward()) <= 0) object().SetActive(false);
}
