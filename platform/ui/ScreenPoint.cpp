/*
 * Converts between world points, screen pixels and a rectangle's local space. With no root canvas
 * or an overlay one, world x and y are taken as pixels directly; otherwise the root's world camera
 * does the projection, and a missing camera makes the conversion fail. ScreenCorners and ScreenBox
 * send rectangle corners through WorldToScreenPoint, while ScreenPointToLocalPointInRectangle goes
 * the other way by casting a ray onto the rectangle's plane.
 */
#include "platform/ui/ScreenPoint.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace quarnel::ui {

namespace {

const Canvas* RootOf(const RectTransform& rect) {
  const Canvas* canvas = rect.object().GetComponentInParent<Canvas>();
  return canvas ? canvas->rootCanvas() : nullptr;
}

}  // namespace

bool WorldToScreenPoint(const Canvas* root, Vector3 world, Vector2& screen) {
  if (!root || root->renderMode() == RenderMode::ScreenSpaceOverlay) {
    screen = {world.x, world.y};
    return true;
  }
  render::CameraComponent* component = root->worldCamera();
  if (!component) return false;
  const Vector3 p = component->WorldToScreenPoint(world);
  // Zero or negative depth lies at or behind the camera; screen is then left unwritten.
  if (p.z <= 0) return false;
  screen = {p.x, p.y};
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
  const Transform& t = rect.transform();
  const Canvas* root = RootOf(rect);
  Vector3 origin, direction;
  if (!root || root->renderMode() == RenderMode::ScreenSpaceOverlay) {
    origin = {screen.x, screen.y, -1};
    direction = {0, 0, 1};
  } else {
    render::CameraComponent* component = root->worldCamera();
    if (!component) return false;
    const render::Camera& camera = component->camera();
    origin = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane});
    direction = (camera.ScreenToWorldPoint({screen.x, screen.y, camera.farClipPlane}) - origin).normalized();
  }
  // The rectangle's plane: through its pivot, facing along its local z.
  const Vector3 normal = t.TransformDirection({0, 0, 1});
  const float facing = Vector3::Dot(direction, normal);
  if (std::fabs(facing) < 1e-6f) return false;
  // For an overlay the ray starts at z -1 and points along +z, so an unturned element at z 0 has
  // facing 1 and distance 1.
  const float distance = Vector3::Dot(t.position() - origin, normal) / facing;
  // An overlay element below z -1 has a negative distance too, but is accepted: there the ray
  // serves as a full line through the pixel.
  if (root && root->renderMode() == RenderMode::WorldSpace && distance < 0) return false;
  local = rect.WorldToLocal(origin + direction * distance);
  return true;
}

bool ScreenCorners(const RectTransform& rect, const Canvas* root, std::array<Vector2, 4>& corners) {
  const Rect r = rect.rect();
  const Transform& t = rect.transform();
  const Vector2 local[4] = {
      r.min, {r.min.x, r.min.y + r.size.y}, r.min + r.size, {r.min.x + r.size.x, r.min.y}};
  // A failure can leave the earlier corners already overwritten, so use them only on true.
  for (int i = 0; i < 4; ++i)
    if (!WorldToScreenPoint(root, t.TransformPoint({local[i].x, local[i].y, 0}), corners[i])) return false;
  return true;
}

bool ScreenBox(const RectTransform& rect, const Canvas* root, render::Rect& box, Vector2 from, Vector2 to) {
  const Rect r = rect.rect();
  // Fractions count from the lower-left corner: with r.min.x -100 and width 200, from.x 0.25 gives
  // lo.x -50.
  const Vector2 lo{r.min.x + r.size.x * from.x, r.min.y + r.size.y * from.y};
  const Vector2 hi{r.min.x + r.size.x * to.x, r.min.y + r.size.y * to.y};
  const Transform& t = rect.transform();
  const Vector3 corners[4] = {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}),
                              t.TransformPoint({hi.x, hi.y, 0}), t.TransformPoint({hi.x, lo.y, 0})};
  Vector2 min{0, 0}, max{0, 0};
  for (int i = 0; i < 4; ++i) {
    Vector2 p;
    if (!WorldToScreenPoint(root, corners[i], p)) return false;
    // The first corner seeds both ends; starting from 0, 0 would stretch the box to the screen's
    // origin.
    if (i == 0) min = max = p;
    min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y)};
    max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y)};
  }
  box = {min.x, min.y, max.x - min.x, max.y - min.y};
  return true;
}

}  // namespace quarnel::ui
