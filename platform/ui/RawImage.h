#pragma once

#include "platform/ui/Graphic.h"

namespace quarnel::render {
class RenderTexture;
}

namespace quarnel::ui {

// A render texture (what a camera draws into it) stretched over the rectangle, tinted by the colour.
// Draws nothing without a texture.
class RawImage final : public Graphic {
 public:
  // Not owned: it must outlive the image (the render layer's cached ones live as long as the engine).
  const render::RenderTexture* texture() const { return texture_; }
  void SetTexture(const render::RenderTexture* texture) {
    texture_ = texture;
    ++version_;
  }

  void Draw(UiPainter& painter, float alpha) override;

 private:
  friend void RegisterUiTypes();

  const render::RenderTexture* texture_ = nullptr;
};

}  // namespace quarnel::ui
