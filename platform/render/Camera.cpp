/*
 * Turns a camera's placement and lens settings into matrices, frustum planes and point
 * conversions, and tests spheres and boxes against those planes. The view and projection matrices
 * feed the frustum and the world-to-viewport path; the way back is worked out directly from the
 * field of view or orthographic size, without inverting the projection. Nothing is cached, so each
 * call sees the current public fields. Screen points are viewport points scaled by the pixel size.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace quarnel::render {

std::shared_ptr<Material> RenderSettings::skybox;

namespace {

constexpr int kFallbackWidth = 1280, kFallbackHeight = 720;

// Dividing d along with the normal makes plane distances come out in world units, which the
// comparison with a radius relies on.
Plane normalise(glm::vec4 p) {
  float len = glm::length(glm::vec3(p));
  return {{p.x / len, p.y / len, p.z / len}, p.w / len};
}

}  // namespace

bool SphereInFrustum(const Frustum& f, Vector3 c, float r) {
  for (const auto& p : f)
    if (Vector3::Dot(p.normal, c) + p.d < -r) return false;
  return true;
}

bool BoundsInFrustum(const Frustum& f, const Bounds& b) {
  for (const auto& p : f) {
    // The box's half size measured along the plane normal: extents (1, 2, 3) against normal (0, 1,
    // 0) reach 2, so the box is out once its centre is more than 2 behind the plane.
    float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                  std::fabs(p.normal.z) * b.extents.z;
    if (Vector3::Dot(p.normal, b.center) + p.d < -reach) return false;
  }
  return true;
}

int Camera::pixelWidth() const {
  if (pixelWidthOverride > 0) return pixelWidthOverride;
  if (targetTexture) return targetTexture->width();
  auto* d = GraphicsDevice::CurrentOrNull();
  return d ? d->width() : kFallbackWidth;
}

int Camera::pixelHeight() const {
  if (pixelHeightOverride > 0) return pixelHeightOverride;
  if (targetTexture) return targetTexture->height();
  auto* d = GraphicsDevice::CurrentOrNull();
  return d ? d->height() : kFallbackHeight;
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::viewMatrix() const {
  return glm::inverse(TRS(position, rotation, Vector3::one()));
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  Matrix4 m = glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
  // clip.w is the view depth, so this moves every point by -lensShiftY in normalised y.
  m[2][1] -= lensShiftY;
  return m;
}

Frustum Camera::frustum() const {
  Matrix4 m = viewProjection();
  // glm indexes the column first, so a row is gathered across the four columns.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  return {normalise(w + x), normalise(w - x), normalise(w + y),
          normalise(w - y), normalise(w + z), normalise(w - z)};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
  glm::vec4 clip = viewProjection() * glm::vec4(p.x, p.y, p.z, 1.0f);
  // Depth comes from the view matrix, since clip.w is a constant 1 in orthographic views.
  Vector3 local = TransformPoint(viewMatrix(), p);
  // Orthographic: w is 1; perspective: w is the view depth (may be <= 0 behind the camera).
  float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
  Vector3 v = WorldToViewportPoint(p);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // The point at view depth v.z along the ray through the viewport point.
  float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Undoes the projection's shift: with lensShiftY -0.2, 60 degrees and depth 10, the centre ny
    // = 0 gives y = -0.2 * 0.577 * 10, about -1.15.
    local = {nx * t * aspect() * v.z, (ny + lensShiftY) * t * v.z, v.z};
  }
  return position + rotation * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint(
      {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

}  // namespace quarnel::render
