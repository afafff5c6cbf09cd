/*
 * Sends the object's forward vector to a global shader property every frame, so turning the object
 * turns the light.
 */
#include "runtime/effects/CustomLightDir.h"

#include "platform/engine/Transform.h"
#include "platform/render/ShaderGlobals.h"

void CustomLightDir::Update() {
  // Static, so the name is looked up once and shared by all instances.
  static const quarnel::render::PropertyId property = quarnel::render::PropertyToID(id);
  const quarnel::Vector3 f = transform().forward();
  quarnel::render::ShaderGlobals::SetVector(property, {f.x, f.y, f.z, 0});
}
