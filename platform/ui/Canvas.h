#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/LayoutCache.h"
#include "platform/ui/PaintCache.h"

namespace quarnel::render {
class CameraComponent;
}

namespace quarnel::ui {

class UiSystem;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

// The root of an interface tree. A root canvas (no canvas above it) is drawn and hit-tested as one layer:
// overlay canvases above world-space ones, each kind by ascending sortingOrder, then by creation.
// A disabled canvas, root or nested, hides the drawing and the input of its whole subtree.
// An overlay root spans the screen: its rectangle is the screen size in canvas units, its transform puts
// canvas units onto pixels, so the world position of any element under it is its screen pixel position.
class Canvas final : public Behaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Pixels per canvas unit. With a reference resolution the factor fits it to the screen, blending
  // width (match 0) and height (match 1) fits; otherwise the authored factor.
  float scaleFactor() const;
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight);

  // A world-space canvas is seen through this camera (null: not drawn and not hit).
  render::CameraComponent* worldCamera() const { return worldCamera_; }
  void SetWorldCamera(render::CameraComponent* camera) { worldCamera_ = camera; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  const Canvas* rootCanvas() const;

  // Places an overlay root over a screen of this many pixels.
  void FitScreen(Vector2 screenPixels);
  // A point of an overlay root, in canvas units from its lower-left corner, in screen pixels
  // (where a test sends its pointer events).
  Vector2 CanvasPointToScreen(Vector2 canvasPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes();
  friend class UiSystem;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{};
  float matchWidthOrHeight_ = 0;
  render::CameraComponent* worldCamera_ = nullptr;
  Vector2 screen_{};
  UiSystem* ui_ = nullptr;  // the interface it joined while enabled
  // What its last layout pass and painting read, kept with it so that switching it off and on costs nothing.
  LayoutCache layout_;
  PaintCache paint_;  // overlays only: a world-space canvas follows its camera
};

}  // namespace quarnel::ui
