#pragma once

#include "platform/ui/Graphic.h"

namespace quarnel::render {
class Texture2D;
}

namespace quarnel::ui {

enum class ImageType { Simple = 0, Filled = 1 };

// A sprite (or a plain colour without one) stretched over the rectangle. A filled image shows the part
// fillAmount of its width, from the left (health bars).
class Image final : public Graphic {
 public:
  // Not owned: the texture must outlive the image or be set again (null: plain colour).
  const render::Texture2D* sprite() const { return sprite_; }
  void SetSprite(const render::Texture2D* sprite) {
    sprite_ = sprite;
    ++version_;
  }
  ImageType type() const { return type_; }
  void SetType(ImageType type) {
    type_ = type;
    ++version_;
  }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  void Draw(UiPainter& painter, float alpha) override;

 private:
  friend void RegisterUiTypes();

  const render::Texture2D* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1;
};

}  // namespace quarnel::ui
