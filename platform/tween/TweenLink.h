#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"

namespace quarnel {

// Kills the tween (without callbacks) once the object is destroyed. Needs a current engine.
Tween& LinkTo(Tween& tween, const SceneObject& object);

// Makes sure the current engine (if any) advances the tweens at step 5 of its frame: game-time tweens by
// the scaled delta, real-time ones by the real delta. When that engine goes away every tween is killed,
// since their targets go with it. The tween factories call it; calling it again does nothing.
void EnsureTweenHook();

}  // namespace quarnel
