#pragma once

#include <string_view>

// The outline render pass: draws the opaque renderers whose shaders have an "Outline" pass, on every layer.
// Our pipeline does not schedule it; it is kept for a pipeline that does.
class OutlinePass {
 public:
  static constexpr std::string_view PassTag = "Outline";
  static constexpr int LayerMask = -1;  // every layer
};
