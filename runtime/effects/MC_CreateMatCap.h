#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel {
namespace render {
class Texture2D;
class Material;
class CameraComponent;
}  // namespace render
namespace ui {
class Image;
}
}  // namespace quarnel

// Shows a matcap texture on an interface image; the other fields belong to the matcap authoring tool.
class MC_CreateMatCap final : public quarnel::Behaviour {
 public:
  quarnel::render::Material* previewMaterial = nullptr;
  quarnel::render::Texture2D* texture = nullptr;
  bool revealOnSave = true;
  quarnel::render::CameraComponent* screenshotCamera = nullptr;
  quarnel::ui::Image* img = nullptr;

 protected:
  void Update() override;
};
