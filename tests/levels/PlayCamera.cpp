/*
 * Rebuilds the play camera from the content's JSON: FromContent reads the configuration and the
 * lens, and At turns them into a pose for one hero position.
 */
#include "PlayCamera.h"

#include "platform/engine/Json.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {

PlayCamera PlayCamera::FromContent() {
  PlayCamera c;
  c.config = SCRCameraConfig::Parse(quarnel::testing::ReadSourceFile("content/Configs/CNFCameraConfig.json"),
                                    "CNFCameraConfig.json");
  const Json scene = Json::parse(quarnel::testing::ReadSourceFile("content/Scenes/PlayScene.json"));
  // If no object or component matches, the lens keeps the defaults of PlayCamera.
  for (const Json& object : scene["objects"])
    if (object["name"] == "Main Camera")
      for (const Json& component : object["components"])
        if (component["type"] == "Camera") {
          c.fieldOfView = component["fields"].value("fieldOfView", 60.0f);
          c.lensShiftY = component["fields"].value("lensShiftY", 0.0f);
        }
  return c;
}

render::Camera PlayCamera::At(Vector3 hero, float distance) const {
  render::Camera camera;
  camera.rotation = Quaternion::Euler(config->rotation);
  // Steps back from the hero against the view direction, so the hero lies on the camera's axis at
  // exactly `distance`.
  camera.position = hero - camera.rotation * Vector3::forward() * distance;
  camera.fieldOfView = fieldOfView;
  camera.lensShiftY = lensShiftY;
  return camera;
}

}  // namespace quarnel::levels
