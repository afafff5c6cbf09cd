#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel::render {
class LineRendererComponent;
}

namespace quarnel::levels {

// The normals gizmo: a line from every vertex of the object's mesh (scaled, turned and moved with the
// object) along the vertex's stored normal; the object turns slowly so that the lines can be checked.
class TestNormals final : public Behaviour {
 public:
  render::LineRendererComponent* line = nullptr;  // the template of the drawn lines
  float length = 0.4f;
  float turnSpeed = 20;  // degrees per second about the vertical

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<render::LineRendererComponent*> _lines;
};

}  // namespace quarnel::levels
