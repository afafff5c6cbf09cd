/*
 * Draws one line per mesh vertex and refreshes the lines after turning the object each frame.
 * Start builds the pool of line copies once, and LateUpdate pairs line i with vertex i and normal
 * i, so the pool's order must stay that of the vertices.
 */
#include "levels/dev/TestNormals.h"

#include "levels/dev/DevCells.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponents.h"

namespace quarnel::levels {

void TestNormals::Start() {
  const auto* filter = GetComponent<render::MeshFilter>();
  if (!DeveloperSceneAllowed("TestNormals") || !line || !filter || !filter->sharedMesh()) {
    SetEnabled(false);
    return;
  }
  // The template itself is never drawn; its copies are switched on one by one below.
  line->object().SetActive(false);
  for (std::size_t i = 0; i < filter->sharedMesh()->vertices().size(); ++i) {
    SceneObject& copy = Objects::Instantiate(
        line->object(), line->object().parent() ? &line->object().parent()->transform() : nullptr);
    copy.SetActive(true);
    _lines.push_back(copy.GetComponent<render::LineRendererComponent>());
  }
}

void TestNormals::LateUpdate() {
  Transform& t = transform();
  t.SetRotation(Quaternion::Euler({0, turnSpeed * Time::deltaTime(), 0}) * t.rotation());
  // Dereferenced without a check because Start disables the behaviour when the filter or its mesh
  // is missing.
  const render::Mesh& mesh = *GetComponent<render::MeshFilter>()->sharedMesh();
  const auto& vertices = mesh.vertices();
  const auto& normals = mesh.normals();
  const Vector3 scale = t.lossyScale();
  for (std::size_t i = 0; i < _lines.size() && i < vertices.size() && i < normals.size(); ++i) {
    const Vector3 from = t.position() + t.rotation() * Vector3::Scale(vertices[i], scale);
    // The normal is turned but not scaled, so a unit normal gives a line of exactly `length`
    // whatever the object's size.
    const Vector3 points[] = {from, from + t.rotation() * normals[i] * length};
    _lines[i]->SetPositions(points);
  }
}

}  // namespace quarnel::levels
