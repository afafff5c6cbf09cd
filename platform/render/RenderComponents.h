#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshCombine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace quarnel::render {

class Material;
class MeshRenderer;

Matrix4 ToMatrix4(const Matrix4x4& m);

// The mesh of an object: a primitive named in content ("Box", "Sphere", "Capsule", "Cylinder",
// "Plane", "Quad") or one built at run time.
class MeshFilter : public Component {
 public:
  ~MeshFilter() override;
  std::string primitive;
  // Null when there is neither a built mesh nor a known primitive.
  const Mesh* sharedMesh() const;
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  friend class MeshRenderer;
  std::shared_ptr<Mesh> mesh_;
  mutable std::string resolvedName_;  // the primitive last looked up, and what it named
  mutable const Mesh* resolved_ = nullptr;
  MeshRenderer* renderer_ = nullptr;  // the renderer that holds on to this filter, told when it goes
};

// Draws its object's MeshFilter mesh. material() gives the renderer its own copy on first use, so
// changes to it stay on this renderer; sharedMaterial is shared with every renderer that uses it.
class MeshRenderer : public Behaviour {
 public:
  ~MeshRenderer() override;
  Material* sharedMaterial = nullptr;  // not owned: a cached resource
  void setSharedMaterial(Material* m);
  // Null when there is no shared material to copy; the copy is this renderer's, valid until it goes or
  // setSharedMaterial is called.
  Material* material();
  // What it draws with: its own copy when it has one.
  const Material* drawnMaterial() const { return own_ ? own_.get() : sharedMaterial; }
  // The world placement and bounds of this frame; false when there is nothing to draw. They are worked out
  // again only when the transform, the mesh or its bounds changed.
  bool fillItem(DrawItem& item) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class MeshFilter;
  const MeshFilter* filter() const;

  std::unique_ptr<Material> own_;
  mutable MeshFilter* filter_ = nullptr;
  mutable const Mesh* placedMesh_ = nullptr;
  mutable std::uint64_t placedVersion_ = 0, placedRevision_ = 0;
  mutable Matrix4 model_{1.0f};
  mutable Bounds worldBounds_;
};

// A camera on an object: its transform places it; the other settings are the render camera's.
class CameraComponent : public Behaviour {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float lensShiftY = 0.0f;
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int clearFlags = static_cast<int>(ClearMode::Skybox);
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  int cullingMask = -1;
  int depth = 0;
  int targetWidth = 0, targetHeight = 0;  // > 0: draws into a texture of this size
  // A render texture resource that the interface shows; when set, it is the target and the size above is
  // not used. Not owned: the render layer's cache keeps it.
  RenderTexture* sharedTargetTexture = nullptr;
  bool postProcessing = false;  // the debug switch's flag; our pipeline has no post pass

  // The render camera at the transform's pose with these settings, refreshed by each call.
  // Its address stays the same, so culling groups may hold it.
  const Camera& camera();
  // The shared target when set and still alive, else one of its own sized targetWidth x targetHeight
  // (remade when the size changes); null: it draws to the screen.
  std::shared_ptr<RenderTexture> targetTexture();
  // The first enabled camera on an object tagged "MainCamera"; null when none.
  static CameraComponent* main();

  Vector3 WorldToViewportPoint(Vector3 world) { return camera().WorldToViewportPoint(world); }
  Vector3 WorldToScreenPoint(Vector3 world) { return camera().WorldToScreenPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) { return camera().ScreenToWorldPoint(screen); }
  int pixelWidth() { return camera().pixelWidth(); }
  int pixelHeight() { return camera().pixelHeight(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Camera camera_;
  std::shared_ptr<RenderTexture> target_;
};

// A line of points in world space or in its object's space.
class LineRendererComponent : public Behaviour, public LineRenderer {
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// A trail behind its object; it grows only while emitting.
class TrailRendererComponent : public Behaviour, public TrailRenderer {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Particles from its object. With children, Play, Stop and Clear reach the particle systems of
// the object's descendants too.
class ParticleSystemComponent : public Behaviour, public ParticleSystem {
 public:
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void gatherChildren();
};

// A directional light's colour for our lit shaders (global "_MainLightColor"). The direction is
// the global "_CustomMainLightDir", which game code sets.
class Light : public Behaviour {
 public:
  Color color = Color::white();
  float intensity = 1.0f;

 protected:
  void LateUpdate() override;
};

}  // namespace quarnel::render

namespace quarnel::render {

// Merges the members' meshes, each at its object's world placement, into one mesh on a new object
// "__GeneratedMesh" at the scene root and origin, drawn with material on the first member's layer;
// the members' renderers are switched off (everything else on them stays). Null for no members.
SceneObject* CombineRenderers(std::span<MeshRenderer* const> members, Material* material);
// The members' meshes at their objects' world placements, for a merge of the caller's own.
std::vector<CombineInstance> CombineParts(std::span<MeshRenderer* const> members);
// As CombineRenderers, drawing `merged`: the caller's merge of the members' parts.
SceneObject* ShowCombined(std::span<MeshRenderer* const> members, Material* material,
                          std::unique_ptr<Mesh> merged);

}  // namespace quarnel::render
