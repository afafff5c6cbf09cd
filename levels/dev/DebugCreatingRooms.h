#pragma once

#include <cstdint>
#include <vector>

#include "levels/DTEdge.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::render {
class LineRendererComponent;
}

namespace quarnel::levels {

class VertexNode;

// The room and edge view: a marker per room (scaled to its size) and a line per corridor connection, from a
// layout generated when the scene starts; R generates another.
class DebugCreatingRooms final : public Behaviour {
 public:
  std::vector<SceneObject*> rooms;                        // the first is the template and the pool of markers
  std::vector<render::LineRendererComponent*> renderers;  // the first is the template and the pool of lines
  float scale = 0.6f;

  // The behaviour in the loaded scenes, or null.
  static DebugCreatingRooms* Instance();
  // Shows these rooms and edges; an edge is green when it was kept as a connection.
  void SetDebugObjects(const std::vector<DTEdge>& edges, const std::vector<VertexNode*>& rooms,
                       const std::vector<DTEdge>& kept);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Generate();
  SceneObject* GetFreeRoom();
  render::LineRendererComponent* GetFreeLine();

  std::uint32_t _seed = 1;
};

}  // namespace quarnel::levels
