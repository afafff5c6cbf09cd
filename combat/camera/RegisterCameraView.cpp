#include "combat/camera/RegisterCameraView.h"

#include "combat/camera/CameraFeatures.h"
#include "combat/camera/SCRCameraConfig.h"
#include "runtime/core/GameRegistry.h"

void RegisterCameraView(GameRegistry& registry) {
  registry.Register("CameraFeature", [](Contexts& c, Services&) {
    SCRCameraConfig::Instance();
    return std::make_shared<CameraFeature>(c);
  });
  registry.Register("ViewFeature", [](Contexts& c, Services&) { return std::make_shared<ViewFeature>(c); });
}
