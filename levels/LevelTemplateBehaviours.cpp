/*
 * Configures level pieces: which parts of a tile show, drawn from the global random generator,
 * where a tile sits for its side, and how large a custom room is.
 */
#include "levels/LevelTemplateBehaviours.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace quarnel::levels {

void ObjTileController::OnEnable() {
  Random& random = Random::global();
  if (!randomPackObjects.empty()) {
    const int k = random.Range(0, static_cast<int>(randomPackObjects.size()));
    for (std::size_t i = 0; i < randomPackObjects.size(); ++i) {
      // Thrown mid-loop, so the entries before the empty one have already been switched.
      if (!randomPackObjects[i]) throw std::runtime_error(object().name() + " has no pack obj");
      randomPackObjects[i]->SetActive(static_cast<int>(i) == k);
    }
  }
  for (SceneObject* part : randomActiveObjects) {
    // Drawn before the null check, so an empty entry uses up a value too and later parts keep
    // their results.
    const bool on = random.Value() > 0.5f;
    if (part)
      part->SetActive(on);
    else
      Log::Error(object().name());
  }
}

void ObjTileController::TranslatePositions() {
  // Sides 1 and 3 swap the sizes: halves 4 and 2 with pos 1 give position (0.5, 0, 1.5) and yaw
  // 90.
  const bool along = pos == 0 || pos == 2;
  const float a = static_cast<float>(along ? halfSizeX : halfSizeY);
  const float b = static_cast<float>(along ? halfSizeY : halfSizeX);
  const float yaw = pos == 0 ? 0.0f : pos == 1 ? 90.0f : pos == 2 ? 180.0f : 270.0f;
  transform().SetPositionAndRotation({a * 0.5f - 0.5f, 0, b * 0.5f - 0.5f}, Quaternion::Euler(0, yaw, 0));
}

void CustomRoomController::SetWidthHeight(int width, int height) {
  xWidth = width;
  yWidth = height;
  bounds = {Vector2{static_cast<float>(width), static_cast<float>(height)}};
}

}  // namespace quarnel::levels
