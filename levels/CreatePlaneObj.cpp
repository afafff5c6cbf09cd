/*
 * Builds flat floor objects from a quad, a thin box collider and a renderer. The geometry is first
 * made as plain arrays, which Finish turns into a drawable mesh; CreatePlane takes a mesh from the
 * caller or has one made for the same size.
 */
#include "levels/CreatePlaneObj.h"

#include <memory>

#include "platform/engine/Objects.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponents.h"

namespace quarnel::levels {

namespace {

std::shared_ptr<render::Mesh> Finish(const PlaneMesh& built) {
  auto mesh = std::make_shared<render::Mesh>();
  mesh->setVertices(built.vertices);
  mesh->setUV(built.uv);
  mesh->setTriangles(built.triangles);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

// The vertex at grid corner (c, r) of a plane of x by y cells.
void AddCorner(PlaneMesh& mesh, int c, int r, int x, int y) {
  // With x = 4 the far corner gets u = 4 / 5 = 0.8, so the uv stays below 1.
  mesh.vertices.push_back({static_cast<float>(c), 0, static_cast<float>(r)});
  mesh.uv.push_back(
      {static_cast<float>(c) / static_cast<float>(x + 1), static_cast<float>(r) / static_cast<float>(y + 1)});
}

}  // namespace

PlaneMesh BuildPlaneQuad(int x, int y) {
  PlaneMesh mesh;
  // The corners come out as (0, 0), (0, y), (x, 0), (x, y), and the indices below rely on this
  // order.
  for (const int c : {0, x})
    for (const int r : {0, y}) AddCorner(mesh, c, r, x, y);
  mesh.triangles = {0, 1, 3, 0, 3, 2};  // facing up
  return mesh;
}

std::shared_ptr<render::Mesh> MakePlaneQuad(int x, int y) {
  return Finish(BuildPlaneQuad(x, y));
}

SceneObject& CreatePlane(float posX, float posY, int x, int y, int layer, render::Material* mat,
                         std::shared_ptr<render::Mesh> mesh) {
  SceneObject& plane = Objects::Create("Plane");
  plane.transform().SetPosition({posX, 0, posY});
  if (layer >= 0) plane.SetLayer(layer);
  auto& collider = plane.AddComponent<physics::BoxCollider>();
  collider.size = {static_cast<float>(x), 0.1f, static_cast<float>(y)};
  // The mesh starts at its corner but a box extends from its centre, so a plane of 10 by 6 needs
  // the centre (5, 0, 3).
  collider.center = {x * 0.5f, 0, y * 0.5f};
  plane.AddComponent<render::MeshFilter>().setMesh(mesh ? std::move(mesh) : MakePlaneQuad(x, y));
  plane.AddComponent<render::MeshRenderer>().setSharedMaterial(mat);
  return plane;
}

}  // namespace quarnel::levels
