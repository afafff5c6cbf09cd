#pragma once

#include "platform/core/Math.h"
#include "platform/render/Matrix.h"

namespace quarnel::render {

// Axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }

  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // The box that holds this one after the transform.
  Bounds transformed(const Matrix4& m) const;
};

}  // namespace quarnel::render
