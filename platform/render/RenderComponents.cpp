/*
 * Ties scene objects to the RenderWorld of the current engine: cameras and drawable components
 * join its lists when enabled and leave when disabled, and the world asks them for placement, mesh
 * or camera settings as it draws. A MeshRenderer and the MeshFilter it draws point at each other,
 * and each clears the other's pointer when it goes. Mesh placements are cached and worked out
 * again only after a change, while camera settings are copied at each request. Light works apart
 * from those lists and publishes its colour as a shader global. The functions at the end merge
 * several renderers' meshes into one object and switch the originals off.
 */
#include "platform/render/RenderComponents.h"

#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Material.h"
#include "platform/render/MeshCombine.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

RenderWorld& world() {
  return RenderWorld::Of(Engine::current());
}

// The match is exact, so "box" finds nothing. "Box" and "Cube" give the same mesh, and shared
// primitives last for the whole process, which lets a filter keep the pointer.
const Mesh* primitiveNamed(const std::string& name) {
  static const struct {
    const char* name;
    PrimitiveType type;
  } names[] = {{"Box", PrimitiveType::Box},           {"Cube", PrimitiveType::Box},
               {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
               {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},
               {"Quad", PrimitiveType::Quad}};
  for (const auto& n : names)
    if (name == n.name) return &SharedPrimitive(n.type);
  return nullptr;
}

}  // namespace

Matrix4 ToMatrix4(const Matrix4x4& m) {
  Matrix4 out;
  std::memcpy(&out[0][0], m.m, sizeof m.m);  // both column-major
  return out;
}

MeshFilter::~MeshFilter() {
  if (renderer_) renderer_->filter_ = nullptr;
}

const Mesh* MeshFilter::sharedMesh() const {
  if (mesh_) return mesh_.get();
  // A name that matches nothing is remembered as null too, so the table is searched once per
  // change of name and not on each draw.
  if (primitive != resolvedName_) {
    resolvedName_ = primitive;
    resolved_ = primitiveNamed(primitive);
  }
  return resolved_;
}

MeshRenderer::~MeshRenderer() {
  if (filter_) filter_->renderer_ = nullptr;
}

const MeshFilter* MeshRenderer::filter() const {
  if (filter_) return filter_;
  MeshFilter* found = object().GetComponent<MeshFilter>();
  // One renderer holds on to a filter; a second one on the same object looks it up each time.
  if (found && !found->renderer_) {
    // A filter can tell only one renderer when it goes, so only the renderer stored here may cache
    // the pointer; another would be left with a dangling one.
    found->renderer_ = const_cast<MeshRenderer*>(this);
    filter_ = found;
  }
  return found;
}

void MeshRenderer::setSharedMaterial(Material* m) {
  // Dropping the own copy lets drawnMaterial() fall back to the new shared one. Assigning
  // sharedMaterial directly leaves an existing copy in use.
  sharedMaterial = m;
  own_.reset();
}

Material* MeshRenderer::material() {
  if (!own_ && sharedMaterial) own_ = std::make_unique<Material>(*sharedMaterial);
  return own_.get();
}

bool MeshRenderer::fillItem(DrawItem& item) const {
  const Material* m = drawnMaterial();
  const MeshFilter* f = m ? filter() : nullptr;
  const Mesh* mesh = f ? f->sharedMesh() : nullptr;
  if (!mesh) return false;
  const Transform& t = object().transform();
  // The version is read before the matrix, which makes the transform current.
  if (mesh != placedMesh_ || t.version() != placedVersion_ || mesh->revision() != placedRevision_) {
    // The revision catches a mesh whose bounds changed while its address stayed the same. The
    // three keys are stored together with the results they stand for.
    placedMesh_ = mesh;
    placedVersion_ = t.version();
    placedRevision_ = mesh->revision();
    model_ = ToMatrix4(t.localToWorldMatrix());
    worldBounds_ = mesh->bounds().transformed(model_);
  }
  item.mesh = mesh;
  item.material = m;
  item.model = model_;
  item.layer = object().layer();
  item.worldBounds = worldBounds_;
  // collectMeshItems() passes one DrawItem to all renderers in turn, so the tint is written each
  // time.
  item.tint = Color::white();
  return true;
}

void MeshRenderer::Awake() {
  world().wake(this);
}
void MeshRenderer::OnEnable() {
  world().add(this);
}
void MeshRenderer::OnDisable() {
  world().remove(this);
}
void MeshRenderer::OnDestroy() {
  world().forget(this);
}

const Camera& CameraComponent::camera() {
  const Transform& t = object().transform();
  camera_.position = t.position();
  camera_.rotation = t.rotation();
  camera_.orthographic = orthographic;
  camera_.fieldOfView = fieldOfView;
  camera_.lensShiftY = lensShiftY;
  camera_.orthographicSize = orthographicSize;
  camera_.nearClipPlane = nearClipPlane;
  camera_.farClipPlane = farClipPlane;
  camera_.clearFlags = static_cast<ClearMode>(clearFlags);
  camera_.backgroundColor = backgroundColor;
  // The default of -1 becomes 0xFFFFFFFF, with all 32 bits set.
  camera_.cullingMask = static_cast<uint32_t>(cullingMask);
  camera_.depth = depth;
  camera_.targetTexture = targetTexture();
  return camera_;
}

std::shared_ptr<RenderTexture> CameraComponent::targetTexture() {
  // Sharing ownership through target_ keeps the texture alive while this camera uses it. A texture
  // that no shared_ptr owns cannot be shared this way, and the size below decides instead.
  if (sharedTargetTexture)
    if (auto shared = sharedTargetTexture->weak_from_this().lock()) return target_ = std::move(shared);
  // Both sides must be positive: 512x0 gives null, and the target held so far is let go.
  if (targetWidth <= 0 || targetHeight <= 0) return target_ = nullptr;
  if (!target_ || target_->width() != targetWidth || target_->height() != targetHeight)
    target_ = std::make_shared<RenderTexture>(targetWidth, targetHeight);
  return target_;
}

CameraComponent* CameraComponent::main() {
  // Unlike world(), this copes with there being no current engine, so main() may be called at any
  // time.
  auto* w = RenderWorld::CurrentOrNull();
  if (!w) return nullptr;
  for (auto* c : w->cameras())
    if (c->object().CompareTag("MainCamera")) return c;
  return nullptr;
}

void CameraComponent::OnEnable() {
  world().add(this);
}
void CameraComponent::OnDisable() {
  world().remove(this);
}
void CameraComponent::OnDestroy() {
  // Culling groups may hold the address of camera_, which dies with this component.
  CullingGroup::ForgetCamera(&camera_);
}

void LineRendererComponent::Awake() {
  world().wake(this);
}
void LineRendererComponent::OnEnable() {
  world().add(this);
}
void LineRendererComponent::OnDisable() {
  world().remove(this);
}
void LineRendererComponent::OnDestroy() {
  world().forget(this);
}

void TrailRendererComponent::OnEnable() {
  world().add(this);
}
void TrailRendererComponent::OnDisable() {
  world().remove(this);
}

// Rebuilt from the object tree on each call, so descendants added or removed since the last one
// are accounted for. This component turns up in the search too and is left out, as the base class
// handles it directly.
void ParticleSystemComponent::gatherChildren() {
  std::vector<ParticleSystemComponent*> found;
  object().GetComponentsInChildren(found, true);
  children.clear();
  for (auto* p : found)
    if (p != this) children.push_back(p);
}

void ParticleSystemComponent::Play(bool withChildren) {
  // The list must be current before the base class is called with withChildren set.
  if (withChildren) gatherChildren();
  ParticleSystem::Play(withChildren);
}

void ParticleSystemComponent::Stop(bool withChildren) {
  if (withChildren) gatherChildren();
  ParticleSystem::Stop(withChildren);
}

void ParticleSystemComponent::Clear(bool withChildren) {
  if (withChildren) gatherChildren();
  ParticleSystem::Clear(withChildren);
}

void ParticleSystemComponent::OnEnable() {
  world().add(this);
  // Passing false leaves descendants to their own OnEnable and their own playOnAwake.
  if (main.playOnAwake) ParticleSystem::Play(false);
}

void ParticleSystemComponent::OnDisable() {
  world().remove(this);
  ParticleSystem::Stop(false);
  ParticleSystem::Clear(false);
}

void Light::LateUpdate() {
  static const PropertyId id = PropertyToID("_MainLightColor");
  // A channel of 0.5 at intensity 2 is published as 1.0. There is one global, so with several
  // lights the last to update in a frame decides.
  ShaderGlobals::SetColor(id, {color.r * intensity, color.g * intensity, color.b * intensity, 1});
}

}  // namespace quarnel::render

namespace quarnel::render {

SceneObject* CombineRenderers(std::span<MeshRenderer* const> members, Material* material) {
  return ShowCombined(members, material, CombineMeshes(CombineParts(members)));
}

std::vector<CombineInstance> CombineParts(std::span<MeshRenderer* const> members) {
  std::vector<CombineInstance> parts;
  parts.reserve(members.size());
  for (auto* r : members) {
    const auto* filter = r->object().GetComponent<MeshFilter>();
    // Members without a mesh are skipped, so there can be fewer parts than members.
    if (filter && filter->sharedMesh())
      parts.push_back({filter->sharedMesh(), ToMatrix4(r->object().transform().localToWorldMatrix())});
  }
  return parts;
}

SceneObject* ShowCombined(std::span<MeshRenderer* const> members, Material* material,
                          std::unique_ptr<Mesh> merged) {
  if (members.empty()) return nullptr;
  // The new object's transform is left alone: the merged vertices are already in world space, and
  // moving it would shift them again.
  SceneObject& out = Objects::Create("__GeneratedMesh");
  out.SetLayer(members.front()->object().layer());
  out.AddComponent<MeshFilter>().setMesh(std::move(merged));
  out.AddComponent<MeshRenderer>().setSharedMaterial(material);
  for (auto* r : members) r->SetEnabled(false);
  return &out;
}

}  // namespace quarnel::render
