/*
 * Fits an overlay canvas to the screen, finds the root of nested canvases and joins the interface
 * system while enabled. FitScreen records the screen size, scaleFactor derives the factor from it,
 * and the rectangle, position and scale follow from that factor. Until a screen size is recorded,
 * scaleFactor returns the authored factor.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace quarnel::ui {

float Canvas::scaleFactor() const {
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || referenceResolution_.x <= 0 ||
      referenceResolution_.y <= 0 || screen_.x <= 0 || screen_.y <= 0)
    return scaleFactor_;
  // Blends in logarithms so that doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
  // give 1, where a plain average would give 1.25.
  const float byWidth = std::log2(screen_.x / referenceResolution_.x);
  const float byHeight = std::log2(screen_.y / referenceResolution_.y);
  return std::exp2(byWidth + (byHeight - byWidth) * math::Clamp01(matchWidthOrHeight_));
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight) {
  referenceResolution_ = resolution;
  matchWidthOrHeight_ = matchWidthOrHeight;
}

bool Canvas::isRootCanvas() const {
  const SceneObject* parent = object().parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // Walks to the top without stopping, so the last canvas found is the outermost one.
  for (const SceneObject* o = object().parent(); o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

Canvas* Canvas::rootCanvas() {
  return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas());
}

void Canvas::FitScreen(Vector2 screenPixels) {
  // Must come before scaleFactor is called below, which reads it.
  screen_ = screenPixels;
  RectTransform* rect = object().GetComponent<RectTransform>();
  if (!rect) rect = &object().AddComponent<RectTransform>();
  if (renderMode_ != RenderMode::ScreenSpaceOverlay) return;
  const float factor = scaleFactor() > 0 ? scaleFactor() : 1.0f;
  const Vector2 size = screenPixels / factor;
  // Each value is written only when it differs, so fitting an unchanged screen again sets nothing.
  // A 1920x1080 screen at factor 2 gives a 960x540 rectangle, scaled by 2 and centred on pixel
  // (960, 540).
  if (!(rect->sizeDelta() == size)) rect->SetSizeDelta(size);
  if (!(rect->pivot() == Vector2{0.5f, 0.5f})) rect->SetPivot({0.5f, 0.5f});
  Transform& t = transform();
  const Vector3 centre{screenPixels.x * 0.5f, screenPixels.y * 0.5f, 0};
  if (!(t.position() == centre)) t.SetPosition(centre);
  if (!(t.rotation() == Quaternion::identity())) t.SetRotation(Quaternion::identity());
  const Vector3 scale{factor, factor, factor};
  if (!(t.localScale() == scale)) t.SetLocalScale(scale);
}

Vector2 Canvas::CanvasPointToScreen(Vector2 canvasPoint) const {
  const RectTransform* rect = object().GetComponent<RectTransform>();
  const Rect r = rect ? rect->rect() : Rect{};
  const Vector3 world = transform().TransformPoint({r.min.x + canvasPoint.x, r.min.y + canvasPoint.y, 0});
  return {world.x, world.y};
}

void Canvas::OnEnable() {
  ui_ = &UiSystem::Of(Engine::current());
  ui_->Add(this);
}

void Canvas::OnDisable() {
  // Leaves the interface it joined, without asking for the current engine again.
  if (ui_) ui_->Remove(this);
  ui_ = nullptr;
}

}  // namespace quarnel::ui
