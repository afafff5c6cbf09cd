#pragma once

#include <string>
#include <vector>

#include "levels/LocationTemplates.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
}

namespace quarnel::levels {

// On wall-piece templates: the piece's size in cells and the parts shown at random each time it is
// switched on.
class ObjTileController final : public Behaviour {
 public:
  int halfSizeX = 1;  // the piece's full length in cells along its run
  int halfSizeY = 1;
  int pos = 0;
  std::vector<SceneObject*> randomActiveObjects;  // each shown at random
  std::vector<SceneObject*> randomPackObjects;    // exactly one shown
  std::vector<ObsBox> obs;

  // Places the piece by its side (unused by the builder).
  void TranslatePositions();

 protected:
  void OnEnable() override;
};

// On the finish, boss and booster room templates: the room's size in cells, unrotated.
class CustomRoomController final : public Behaviour {
 public:
  Vector3 doorDirection;
  std::vector<Vector2> bounds;
  int xWidth = 1;
  int yWidth = 1;

  void SetWidthHeight(int width, int height);
};

// On the door-piece template: the part that closes an opening and the part stretched across it.
class BlockWall final : public Behaviour {
 public:
  SceneObject* openGo = nullptr;
  SceneObject* scaleObj = nullptr;
  Vector3 scaleVector;
};

}  // namespace quarnel::levels
