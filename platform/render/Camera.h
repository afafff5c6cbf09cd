#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Matrix.h"

namespace quarnel::render {

class Material;
class RenderTexture;

enum class ClearMode { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Plane n.p + d >= 0 on the inside.
struct Plane {
  Vector3 normal;
  float d;
};
using Frustum = std::array<Plane, 6>;

// World units; true when any part may be inside.
bool SphereInFrustum(const Frustum& f, Vector3 centre, float radius);
bool BoundsInFrustum(const Frustum& f, const Bounds& b);

// A view of the world: placement, projection, what it clears to, which layers it sees and
// where it draws. Screen and viewport coordinates have their origin at the bottom left.
class Camera {
 public:
  Vector3 position;
  Quaternion rotation;
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  // Perspective only: the view moved up by this fraction of its half-height, its axis kept (negative shows
  // more below, so a point on the axis sits above the centre of the frame).
  float lensShiftY = 0.0f;
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ClearMode clearFlags = ClearMode::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = 0xffffffffu;
  int depth = 0;  // cameras draw in increasing depth
  std::shared_ptr<RenderTexture> targetTexture;
  // Explicit pixel size for cameras that draw into a surface of their own (cube faces); 0: the target's.
  int pixelWidthOverride = 0, pixelHeightOverride = 0;

  // Pixels: the override, else the target texture's, else the current device's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  Frustum frustum() const;

  // x, y in 0..1 across the view; z the distance in front of the camera along its forward axis.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // x, y in pixels from the bottom left of the view; z as for the viewport point.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The inverse: the point at distance z along the ray through (x, y).
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

// Scene-wide render settings: the sky drawn by cameras that clear to the skybox.
struct RenderSettings {
  // Null: cameras that clear to the skybox clear to their background colour.
  static std::shared_ptr<Material> skybox;
};

}  // namespace quarnel::render
