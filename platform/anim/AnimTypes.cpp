/*
 * Binds the authored fields of Animator to their names, so that data read through the type
 * registry can set them.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"

namespace quarnel {

void RegisterAnimTypes() {
  TypeRegistry::global()
      .Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace quarnel
