/*
 * Binds feature names to factories, so the camera configuration is fetched when the feature is
 * built and not at registration.
 */
#include "combat/camera/RegisterCameraView.h"

#include "combat/camera/CameraFeatures.h"
#include "combat/camera/SCRCameraConfig.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"

void RegisterCameraView(GameRegistry& registry) {
  registry.Register("CameraFeature", [](Contexts& c, Services& s) {
    // CameraFollowSystem keeps this reference, so the configuration has to outlive the feature.
    return std::make_shared<CameraFeature>(c, s.content->Get<SCRCameraConfig>());
  });
  registry.Register("ViewFeature", [](Contexts& c, Services&) { return std::make_shared<ViewFeature>(c); });
}
