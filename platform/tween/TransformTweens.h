#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/ValueTween.h"

// Tweens of a transform, each linked to the transform's object (killed when it is destroyed).
namespace quarnel::tweens {

std::shared_ptr<ValueTween<Vector3>> Move(Transform& transform, Vector3 end, float duration);
// The world height alone.
std::shared_ptr<ValueTween<float>> MoveY(Transform& transform, float end, float duration);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform& transform, Vector3 end, float duration);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform& transform, float end, float duration);
// The local y scale alone.
std::shared_ptr<ValueTween<float>> ScaleY(Transform& transform, float end, float duration);
// Shakes the local position (see ShakeTween).
std::shared_ptr<ShakeTween> ShakePosition(Transform& transform, float duration, float strength,
                                          float vibrato = 10, float randomness = 90);

}  // namespace quarnel::tweens
