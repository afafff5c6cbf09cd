#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace quarnel::navigation {

enum class PathStatus { Invalid, Partial, Complete };

// A string-pulled path: corners from the start point to the end point (or the closest reachable point).
struct Path {
  std::vector<Vector3> corners;
  PathStatus status = PathStatus::Invalid;

  void Clear() {
    corners.clear();
    status = PathStatus::Invalid;
  }
};

}  // namespace quarnel::navigation
