/*
 * Prepares a room's floor reflections by placing a light marker, capturing a cubemap around the
 * camera record and writing both into the floor materials. CameraRecord is the capture point and
 * the centre of the box, so it must be set and positioned before RenderCubemap runs. The materials
 * receive positions as plain values, so moving the record afterwards needs another call.
 */
#include "levels/RoomObjNode.h"

#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/CubemapCapture.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"

namespace {
constexpr int kCubemapSize = 512;
constexpr float kCaptureFieldOfView = 50;
}  // namespace

void VertexNode::RenderCubemap(quarnel::render::RenderWorld& render, quarnel::render::CameraComponent* cam) {
  using quarnel::Vector3;
  using quarnel::render::Vector4;
  LightHolder = &quarnel::Objects::Create("__LightHolder");
  const Vector3 record = CameraRecord->transform().position();
  LightHolder->transform().SetPosition(record + Vector3{HalfSize.x + 10, 7, 0});
  // The capture reaches one unit past the half-width: a room 21 cells wide has HalfSize.x 10 and a
  // far clip of 11.
  const float farClip = HalfSize.x + 1;
  std::uint32_t mask = ~0u;
  if (cam) {
    cam->transform().SetPosition(record);
    cam->fieldOfView = kCaptureFieldOfView;
    cam->farClipPlane = farClip;
    mask = cam->cullingMask;
  }
  if (render.device()) {
    Cubemap = std::make_shared<quarnel::render::CubemapTexture>(kCubemapSize);
    quarnel::render::CaptureCubemap(render.renderer(), *Cubemap, record, farClip, mask,
                                    render.collectMeshItems());
  }
  // Size.y runs along the world's z axis. A 21 by 15 room recorded at x 0, z 0 gets a box from
  // -10.5 to 10.5 in x and -7.5 to 7.5 in z.
  const Vector3 scale{static_cast<float>(Size.x), 7, static_cast<float>(Size.y)};
  CameraRecord->transform().SetLocalScale(scale);
  const Vector3 lo = record - scale * 0.5f, hi = record + scale * 0.5f;
  const Vector3 light = LightHolder->transform().position();
  for (quarnel::SceneObject* plane : Objects) {
    auto* renderer = plane->GetComponentInChildren<quarnel::render::MeshRenderer>(true);
    if (!renderer) continue;
    quarnel::render::Material* material = renderer->material();
    if (!material) continue;
    if (Cubemap) material->SetTexture("_Cube", Cubemap);
    material->SetVector("_ShadowsLightPos", Vector4{light.x, light.y, light.z, 0});
    material->SetVector("_ShadowsCubeMapPos", Vector4{record.x, record.y, record.z, 0});
    material->SetVector("_BBoxMin", Vector4{lo.x, lo.y, lo.z, 0});
    material->SetVector("_BBoxMax", Vector4{hi.x, hi.y, hi.z, 0});
    material->SetFloat("_AngleThreshold", -0.1f);
  }
}
