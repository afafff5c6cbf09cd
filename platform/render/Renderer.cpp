#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

constexpr uint64_t kQueueBits = 0xffffull << 48;

bool ColorPerInstance(const Material& m) {
  return m.shader().desc().colorPerInstance;
}

// Whether two materials set the same uniforms: for shaders that take "_Color" per instance, it is left out.
bool SameUniforms(const Material& a, const Material& b) {
  return ColorPerInstance(a) ? a.SameLookBesidesColor(b) : a.SameLook(b);
}

// The "_Color" a material's uniform would have had: its own, else the global one, else zero.
Color ColorOf(const Material& m) {
  static const PropertyId id = PropertyToID("_Color");
  Vector4 v;
  if (m.HasProperty(id))
    v = m.GetVector(id);
  else if (const Vector4* g = ShaderGlobals::GetVector(id))
    v = *g;
  return {v.x, v.y, v.z, v.w};
}

// Queue first, then shader, the material's look and mesh, so items that draw alike sit together and
// draw as one batch (renderers' own copies of a material included, until they are changed; copies that
// differ only in a colour the shader takes per instance too).
// Truncated bits only order the groups; a collision merely splits a batch.
uint64_t sortKey(const DrawItem& item, const Mesh* drawn) {
  uint64_t queue = static_cast<uint64_t>(std::clamp(item.material->queue(), 0, 0xffff));
  uint64_t shader = reinterpret_cast<uintptr_t>(&item.material->shader()) >> 4 & 0xfff;
  const Material& m = *item.material;
  uint64_t material = (ColorPerInstance(m) ? m.lookHashBesidesColor() : m.lookHash()) & 0xffffff;
  uint64_t mesh = reinterpret_cast<uintptr_t>(drawn) >> 4 & 0xfff;
  return queue << 48 | shader << 36 | material << 12 | mesh;
}

// Pixels across the screen that an item's bounds cover, seen at their near side.
struct ScreenSize {
  explicit ScreenSize(const Camera& camera)
      : camera(camera),
        pixelsPerUnit(static_cast<float>(camera.pixelHeight()) /
                      (camera.orthographic ? 2.0f * camera.orthographicSize
                                           : 2.0f * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad))) {}
  float of(const Bounds& bounds) const {
    // The largest half-extent: a sphere's radius, more for one turned in its box.
    const float radius = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    if (camera.orthographic) return 2.0f * radius * pixelsPerUnit;
    const float distance = Vector3::Distance(bounds.center, camera.position) - radius;
    return distance > 0 ? 2.0f * radius * pixelsPerUnit / distance : std::numeric_limits<float>::infinity();
  }
  const Camera& camera;
  float pixelsPerUnit;
};

// Whether a placement scales its three axes alike (within a percent), so that a shape turned to face the
// camera shows the outline the placed one would.
bool UniformScale(const Matrix4& m) {
  const float x = glm::length(glm::vec3(m[0])), y = glm::length(glm::vec3(m[1])),
              z = glm::length(glm::vec3(m[2]));
  const float lo = std::min({x, y, z}), hi = std::max({x, y, z});
  return hi > 0 && hi - lo <= 0.01f * hi;
}

// The placement's position and scale, turned as the camera is.
Matrix4 FacingCamera(const Matrix4& m, Quaternion cameraRotation) {
  return TRS(Vector3{m[3].x, m[3].y, m[3].z}, cameraRotation, Vector3::one() * glm::length(glm::vec3(m[0])));
}

bool blendsInOrder(const Material& m) {
  return m.shader().desc().blend == BlendMode::Alpha;
}

void setBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
  }
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (!GraphicsDevice::HasContext() || generation_ != GraphicsDevice::Generation()) return;
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
}

bool Renderer::drawsAlike(const Entry& a, const Entry& b) {
  return a.mesh == b.mesh && SameUniforms(*a.item->material, *b.item->material);
}

void Renderer::sortEntries(const Camera& camera) {
  for (Entry& e : entries_) {
    const float distance = Vector3::Distance(e.item->worldBounds.center, camera.position);
    if (blendsInOrder(*e.item->material)) {
      // Back to front within the queue: farther first.
      e.distance = -distance;
      e.key &= kQueueBits;
    } else {
      e.distance = distance;
    }
  }
  const auto byKey = [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.distance < b.distance;
  };
  std::sort(entries_.begin(), entries_.end(), byKey);
  // Opaque batches front to back within their queue, by their nearest item (each batch's items are already
  // so): what is drawn first hides more of what follows from the costly part of the fragment work. The
  // background queue draws without the depth test, so it keeps its order.
  for (size_t first = 0, i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key != entries_[first].key) first = i;
    const Material& m = *entries_[i].item->material;
    if (blendsInOrder(m))
      entries_[i].order = entries_[i].distance;
    else
      entries_[i].order = m.queue() > kQueueBackground ? entries_[first].distance : 0.0f;
  }
  std::sort(entries_.begin(), entries_.end(), [&byKey](const Entry& a, const Entry& b) {
    if ((a.key & kQueueBits) != (b.key & kQueueBits)) return a.key < b.key;
    if (a.order != b.order) return a.order < b.order;
    return byKey(a, b);
  });
}

void Renderer::writeInstances(const Camera& camera, const Material* replacement) {
  instances_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const DrawItem& it = *e.item;
    const Matrix4 model = e.facesCamera ? FacingCamera(it.model, camera.rotation) : it.model;
    std::memcpy(instances_[i].model, glm::value_ptr(model), sizeof instances_[i].model);
    const Material& drawn = replacement ? *replacement : *it.material;
    const Color c = ColorPerInstance(drawn) ? ColorOf(drawn) : Color::white();
    std::memcpy(instances_[i].color, &it.tint, sizeof instances_[i].color);
    std::memcpy(instances_[i].materialColor, &c, sizeof instances_[i].materialColor);
  }
}

void Renderer::uploadPass(const Camera& camera, const Material* replacement) {
  writeInstances(camera, replacement);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = instances_.size() * sizeof(InstanceData);
  // Fresh storage every pass: writing into the storage an earlier pass still draws from would make the
  // driver wait for that pass.
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
  stream_.clear();
  for (Entry& e : entries_)
    if (e.mesh->streamed()) e.streamFirst = stream_.append(*e.mesh);
  if (!stream_.empty()) stream_.upload(instanceBuffer_);
}

void Renderer::render(const Camera& camera, std::span<const DrawItem> items, const PassOptions& options) {
  Frustum frustum = camera.frustum();
  const ScreenSize screen(camera);
  entries_.clear();
  for (const DrawItem& item : items) {
    if (!item.mesh || !item.material || !camera.seesLayer(item.layer)) continue;
    if (!BoundsInFrustum(frustum, item.worldBounds)) {
      ++stats_.itemsCulled;
      continue;
    }
    Entry e{0, 0.0f, 0.0f, &item, item.mesh, false, false, 0};
    if (const StandIn* small = SmallStandIn(*item.mesh, screen.of(item.worldBounds));
        small && (!small->facesCamera || UniformScale(item.model))) {
      e.mesh = small->mesh;
      e.facesCamera = small->facesCamera;
      // The GL drops a point whose centre is out of view, where the cap would still show its inner part.
      const Material& drawn = options.replacement ? *options.replacement : *item.material;
      e.sprite = small->sprite && drawn.shader().desc().sprites &&
                 SphereInFrustum(frustum, Vector3{item.model[3].x, item.model[3].y, item.model[3].z}, 0);
    }
    e.key = sortKey(item, e.mesh);
    entries_.push_back(e);
  }
  sortEntries(camera);
  stats_.itemsDrawn += static_cast<int>(entries_.size());
  if (!GraphicsDevice::HasContext()) {
    // Count what would be drawn, so benches and logic tests see the batching.
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (i == 0 || !drawsAlike(entries_[i], entries_[i - 1])) ++stats_.drawCalls;
      countDrawn(entries_[i], 1);
    }
    return;
  }
  if (generation_ != GraphicsDevice::Generation()) {
    generation_ = GraphicsDevice::Generation();
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &spriteVao_);
    instanceCapacity_ = 0;
  }

  uploadPass(camera, options.replacement);

  bindTarget(camera, options);
  // Items of the background queue lie over the sky, so it goes first for them; else after the opaque items.
  const Material* sky = skyOf(camera);
  const bool skyFirst = sky && !entries_.empty() && entries_.front().item->material->queue() < kQueueGeometry;
  clear(camera, skyFirst);
  const Material* lateSky = skyFirst ? nullptr : sky;
  if (options.mirrorX) glFrontFace(GL_CCW);
  currentShader_ = nullptr;
  const Material* currentMaterial = nullptr;
  size_t first = 0;
  for (size_t i = 0; i <= entries_.size(); ++i) {
    bool boundary = i == entries_.size() || (i > first && !drawsAlike(entries_[i], entries_[first]));
    if (!boundary) continue;
    if (i > first) {
      if (lateSky && entries_[first].item->material->queue() >= kQueueTransparent) {
        drawSky(*lateSky, true);
        lateSky = nullptr;
      }
      const Material& m = options.replacement ? *options.replacement : *entries_[first].item->material;
      if (&m.shader() != currentShader_) {
        useShader(m.shader(), camera, options.mirrorX);
        currentMaterial = nullptr;
      }
      if (!currentMaterial || !SameUniforms(m, *currentMaterial)) {
        applyMaterial(m);
        currentMaterial = &m;
      }
      drawBatch(first, i - first);
    }
    first = i;
  }
  if (lateSky) drawSky(*lateSky, true);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);
  if (!options.ownTarget && camera.targetTexture) camera.targetTexture->resolve();
  GraphicsDevice::Current().bindBackbuffer();
}

void Renderer::bindTarget(const Camera& camera, const PassOptions& options) {
  if (options.ownTarget) {
    glBindFramebuffer(GL_FRAMEBUFFER, options.framebuffer);
    glViewport(0, 0, options.width, options.height);
    viewportHeight_ = options.height;
    return;
  }
  viewportHeight_ = camera.pixelHeight();
  if (camera.targetTexture)
    glBindFramebuffer(GL_FRAMEBUFFER, camera.targetTexture->framebuffer());
  else
    GraphicsDevice::Current().bindBackbuffer();
  glViewport(0, 0, camera.pixelWidth(), camera.pixelHeight());
}

const Material* Renderer::skyOf(const Camera& camera) const {
  return camera.clearFlags == ClearMode::Skybox ? RenderSettings::skybox.get() : nullptr;
}

void Renderer::clear(const Camera& camera, bool withSky) {
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case ClearMode::Skybox:
    case ClearMode::SolidColor: {
      Color c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (withSky) drawSky(*skyOf(camera), false);
      break;
    }
    case ClearMode::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
}

void Renderer::drawSky(const Material& sky, bool behindOpaque) {
  if (!sky.shader().prepare()) return;
  glUseProgram(sky.shader().program());
  currentShader_ = &sky.shader();
  applyMaterial(sky);
  // At the far plane: it passes only where the cleared depth is untouched.
  if (behindOpaque)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  currentShader_ = nullptr;
}

void Renderer::useShader(const Shader& shader, const Camera& camera, bool mirrorX) {
  currentShader_ = &shader;
  if (!shader.prepare()) return;
  glUseProgram(shader.program());
  Matrix4 vp = camera.viewProjection();
  if (mirrorX) vp = glm::scale(Matrix4(1.0f), glm::vec3(-1, 1, 1)) * vp;
  if (int loc = shader.builtin("q_ViewProj"); loc >= 0)
    glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(vp));
  if (int loc = shader.builtin("q_CameraPos"); loc >= 0)
    glUniform3f(loc, camera.position.x, camera.position.y, camera.position.z);
  if (int loc = shader.builtin("q_Far"); loc >= 0) glUniform1f(loc, camera.farClipPlane);
  // Pixels across per unit across at a clip w of one: half the viewport's height times the vertical scale.
  if (int loc = shader.builtin("q_PointScale"); loc >= 0)
    glUniform1f(loc, 0.5f * static_cast<float>(viewportHeight_) * camera.projectionMatrix()[1][1]);
  const ShaderDesc& d = shader.desc();
  setBlend(d.blend);
  glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
  if (d.cullBack)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  if (d.queue == kQueueBackground)
    glDisable(GL_DEPTH_TEST);
  else
    glEnable(GL_DEPTH_TEST);
}

void Renderer::applyMaterial(const Material& m) {
  static const PropertyId colorId = PropertyToID("_Color");
  const bool colorPerInstance = ColorPerInstance(m);
  for (const auto& u : m.shader().uniforms()) {
    if (colorPerInstance && u.id == colorId) {
      glUniform4f(u.location, 1, 1, 1, 1);  // it comes with each instance
      continue;
    }
    switch (u.kind) {
      case Shader::UniformKind::Bool:
        glUniform1i(u.location, m.IsKeywordEnabled(u.id) || ShaderGlobals::IsKeywordEnabled(u.id) ? 1 : 0);
        break;
      case Shader::UniformKind::Float:
      case Shader::UniformKind::Vector: {
        Vector4 v;
        if (m.HasProperty(u.id))
          v = m.GetVector(u.id);
        else if (const Vector4* g = ShaderGlobals::GetVector(u.id))
          v = *g;
        if (u.kind == Shader::UniformKind::Float)
          glUniform1f(u.location, v.x);
        else
          glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      case Shader::UniformKind::Texture2D:
      case Shader::UniformKind::TextureCube: {
        const Texture* t = m.GetTexture(u.id);
        if (!t) t = ShaderGlobals::GetTexture(u.id);
        bool cube = u.kind == Shader::UniformKind::TextureCube;
        if (t && t->glTarget() != (cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D)) t = nullptr;
        if (!t && !cube) t = &Texture2D::White();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
        glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, t ? t->glId() : 0);
        break;
      }
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::countDrawn(const Entry& e, size_t instances) {
  const auto n = static_cast<long>(instances);
  if (e.sprite) {
    stats_.verticesDrawn += n;
    return;
  }
  stats_.trianglesDrawn += static_cast<long>(e.mesh->triangles().size() / 3) * n;
  stats_.verticesDrawn += static_cast<long>(e.mesh->vertexCount()) * n;
}

// One point per item, its record read as the vertex's attributes: the vertex stage runs once over the
// batch, where instances of a small mesh would cost the software rasteriser a run of it each.
void Renderer::drawSprites(size_t first, size_t count) {
  const int sprites = currentShader_ ? currentShader_->builtin("q_Sprites") : -1;
  if (sprites < 0) return;
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  SetInstanceAttributes(first, true);
  // The attributes of the centre, which the vertex array leaves to these values.
  glVertexAttrib3f(kAttrPosition, 0, 0, 0);
  glVertexAttrib3f(kAttrNormal, 0, 0, -1);
  glVertexAttrib2f(kAttrUV, 0.5f, 0.5f);
  glVertexAttrib4f(kAttrColor, 1, 1, 1, 1);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glUniform1i(sprites, 1);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
  glUniform1i(sprites, 0);
  ++stats_.drawCalls;
  countDrawn(entries_[first], count);
}

void Renderer::drawBatch(size_t first, size_t count) {
  const Entry& e = entries_[first];
  if (e.sprite) {
    drawSprites(first, count);
    return;
  }
  const Mesh& mesh = *e.mesh;
  if (!currentShader_ || !currentShader_->program() || mesh.triangles().empty()) return;
  if (mesh.streamed())
    stream_.bind();
  else if (!mesh.bind(instanceBuffer_))
    return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  SetInstanceAttributes(first);
  const void* indices = reinterpret_cast<const void*>(mesh.streamed() ? e.streamFirst * sizeof(uint32_t) : 0);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles().size()), GL_UNSIGNED_INT,
                          indices, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  countDrawn(e, count);
}

}  // namespace quarnel::render
