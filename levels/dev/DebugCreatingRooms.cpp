/*
 * Draws a generated room layout with pooled scene objects, for looking at the generator's work.
 * Start and the R key lead to Generate, which plans a level from the current seed, passes the
 * triangulation, rooms and kept edges to SetDebugObjects and then centres the camera on them.
 * SetDebugObjects switches the whole pool off and takes markers and lines back one at a time
 * through FreeOf, which clones the first entry when none is free.
 */
#include "levels/dev/DebugCreatingRooms.h"

#include <algorithm>

#include "levels/DTTestController.h"
#include "levels/SCRAllLocations.h"
#include "levels/VertexNode.h"
#include "levels/dev/DevCells.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"

namespace quarnel::levels {

namespace {
// An inactive object counts as free, so the caller must activate what it gets before asking again,
// or it is handed the same one twice. A clone goes under the template's parent and joins the list,
// which therefore grows to the largest layout shown and is reused after that.
template <class T>
T* FreeOf(std::vector<T*>& list, SceneObject& (*objectOf)(T&)) {
  if (list.empty() || !list.front()) return nullptr;
  for (T* item : list)
    if (item && !objectOf(*item).activeSelf()) return item;
  SceneObject& first = objectOf(*list.front());
  SceneObject& copy = Objects::Instantiate(first, first.parent() ? &first.parent()->transform() : nullptr);
  if constexpr (std::is_same_v<T, SceneObject>)
    list.push_back(&copy);
  else
    list.push_back(copy.GetComponent<T>());
  return list.back();
}
SceneObject& Self(SceneObject& o) {
  return o;
}
SceneObject& OwnerOf(render::LineRendererComponent& line) {
  return line.object();
}
}  // namespace

DebugCreatingRooms* DebugCreatingRooms::Instance() {
  const auto found = Objects::FindAllOfType<DebugCreatingRooms>();
  return found.empty() ? nullptr : found.front();
}

SceneObject* DebugCreatingRooms::GetFreeRoom() {
  return FreeOf(rooms, &Self);
}

render::LineRendererComponent* DebugCreatingRooms::GetFreeLine() {
  return FreeOf(renderers, &OwnerOf);
}

void DebugCreatingRooms::SetDebugObjects(const std::vector<DTEdge>& edges,
                                         const std::vector<VertexNode*>& nodes,
                                         const std::vector<DTEdge>& kept) {
  if (rooms.empty() || renderers.empty() || !rooms.front() || !renderers.front()) {
    Log::Error("DebugCreatingRooms: needs a room marker and a line template");
    return;
  }
  // Everything goes back to the pool first; whatever this layout does not need stays hidden.
  for (SceneObject* r : rooms) r->SetActive(false);
  for (render::LineRendererComponent* l : renderers) l->object().SetActive(false);
  // Markers keep the template's depth, and the lines lie 0.1 lower in z so that the two do not
  // share a plane.
  const float z = rooms.front()->transform().position().z;
  for (const VertexNode* node : nodes) {
    SceneObject* marker = GetFreeRoom();
    marker->SetActive(true);
    marker->transform().SetPosition({scale * node->X(), scale * node->Y(), z});
    marker->transform().SetLocalScale(
        {scale * static_cast<float>(node->Size.x), scale * static_cast<float>(node->Size.y), 1});
  }
  for (const DTEdge& edge : edges) {
    render::LineRendererComponent* line = GetFreeLine();
    line->object().SetActive(true);
    // Edges are compared with SameEdge against the kept list; those without a match are drawn red.
    const bool proved =
        std::any_of(kept.begin(), kept.end(), [&](const DTEdge& k) { return k.SameEdge(edge); });
    const Color colour = proved ? Color{0.2f, 0.85f, 0.3f, 1} : Color{0.9f, 0.2f, 0.2f, 1};
    line->startColor = line->endColor = colour;
    const Vector3 points[] = {{scale * edge.v0->X(), scale * edge.v0->Y(), z - 0.1f},
                              {scale * edge.v1->X(), scale * edge.v1->Y(), z - 0.1f}};
    line->SetPositions(points);
  }
}

void DebugCreatingRooms::Start() {
  if (!DeveloperSceneAllowed("DebugCreatingRooms")) {
    SetEnabled(false);
    return;
  }
  Generate();
}

void DebugCreatingRooms::Update() {
  if (!object().engine().input().GetKeyDown(Key::R)) return;
  // Seeds run 1, 2, 3 and so on, so a layout seen once can be reached again by the same number of
  // key presses.
  ++_seed;
  Generate();
}

void DebugCreatingRooms::Generate() {
  try {
    const SCRAllLocations& all = SCRAllLocations::Instance();
    if (all.locations.empty()) return;
    // Locations and pieces are parallel lists: the same index must be used for both.
    DTTestController builder(all.locations[0], all.pieces[0]);
    Random random(_seed);
    const PlannedLevel planned = builder.GenerateRooms(false, 3, random);
    Log::Message("DebugCreatingRooms: seed " + std::to_string(_seed) + ", " + Describe(planned.status));
    const DTRoomCorridors& layout = builder.layout();
    // The outcome is only logged, so the layout is drawn whatever the status says. The nodes are
    // reached through builder, which has to outlive this call.
    SetDebugObjects(layout.triangulation().FinalTriangulation(), layout.rooms(), layout.finalEdges());
    // Every layout lands elsewhere: the view follows the middle of its rooms.
    if (auto* camera = render::CameraComponent::main(); camera && !layout.rooms().empty()) {
      // The bounds start inverted, so the first room replaces both. With room x from 10 to 30 and
      // scale 0.6 the camera goes to x = 12; its own z is kept.
      Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
      for (const VertexNode* node : layout.rooms()) {
        low = {std::min(low.x, node->X()), std::min(low.y, node->Y())};
        high = {std::max(high.x, node->X()), std::max(high.y, node->Y())};
      }
      Transform& t = camera->object().transform();
      t.SetPosition({scale * (low.x + high.x) / 2, scale * (low.y + high.y) / 2, t.position().z});
    }
  } catch (const Error& e) {
    Log::Error("DebugCreatingRooms: " + e.message());
  }
}

}  // namespace quarnel::levels
