/*
 * Applies a configured location's appearance to the scene, the main camera and the shader globals.
 * The values go into shared render state, so what a call leaves unset keeps its former value.
 */
#include "levels/LocationLook.h"

#include <memory>

#include "data/generated/components/GameBoosterComponents.h"
#include "levels/SCRLocation.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/Texture.h"

namespace quarnel::levels {

void ApplyLocationLook(render::RenderWorld& render, const SCRLocation& location) {
  for (const std::string& path : location.objsCreate) Objects::Instantiate(path);
  // The sky is a copy of the loaded material; when none loads, the previous skybox stays.
  if (render::Material* sky = render.loadMaterial(location.matSkybox))
    render::RenderSettings::skybox = std::make_shared<render::Material>(*sky);
  // Without a main camera its settings are skipped, but the shader values below are still set.
  if (auto* camera = render::CameraComponent::main()) {
    camera->clearFlags = location.flags;
    camera->backgroundColor = location.colorCam;
  }
  render::ShaderGlobals::SetColor("AmbientColor", location.ambientColor);
  render::ShaderGlobals::SetFloat("_GlobalOffset", static_cast<float>(location.height));
  render::ShaderGlobals::SetColor("_FloorColor", location.floorColor);
}

void SetGlobalMatcap(render::RenderWorld& render, const SCRLocation& location) {
  if (location.needTexture.empty()) return;
  auto texture = render.loadTexture(location.needTexture);
  // On a failed load the global keeps the texture it had, so a missing file is logged but does not
  // stop the scene.
  if (!texture) {
    Log::Error("No matcap texture at \"" + location.needTexture + "\"");
    return;
  }
  render::ShaderGlobals::SetTexture("_SpecMatcap", std::move(texture));
}

}  // namespace quarnel::levels
