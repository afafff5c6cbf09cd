/*
 * Runs the drawing of a frame and caches the materials and textures loaded for it. Once a display
 * is open, hooks in the engine's Render phase refresh cameras and culling groups, advance trails
 * and particles, draw, and present, in that order. Drawing gathers the mesh items once, then goes
 * through the cameras by depth, adding the effects built for each camera's pose, and puts the 2D
 * overlays on top. Loaders look in a cache keyed by path before reading content, and a material
 * loads its textures through the same caches. The registration at the end lets content name these
 * components and resources.
 */
#include "platform/render/RenderWorld.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

// Missing channels read as 0 and missing alpha as 1, so {"r": 1} is opaque red.
Color readColor(const Json& j) {
  return {j.value("r", 0.0f), j.value("g", 0.0f), j.value("b", 0.0f), j.value("a", 1.0f)};
}

// A missing or unreadable icon leaves the desktop's default one.
void SetWindowIcon(SDL_Window* window, const std::string& png) {
  try {
    Image icon = LoadPng(png);
    // The surface borrows icon.pixels without copying, so icon must outlive it. The pitch is in
    // bytes: 64 pixels of RGBA take 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      Log::Warning(std::string("No window icon (") + SDL_GetError() + ")");
      return;
    }
    // SDL makes its own copy of the icon, so the surface can be freed straight after.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  } catch (const Error& e) {
    Log::Warning("No window icon: " + e.message());
  }
}

}  // namespace

RenderWorld::RenderWorld() = default;

RenderWorld::~RenderWorld() {
  // GL objects go before the context they belong to.
  materials_.clear();
  // This body runs before any member is destroyed, so device_ still exists while the caches let
  // go.
  textures_.clear();
  renderTextures_.clear();
}

RenderWorld& RenderWorld::Of(Engine& engine) {
  return engine.extension<RenderWorld>();
}

RenderWorld* RenderWorld::CurrentOrNull() {
  Engine* e = Engine::currentOrNull();
  return e ? &Of(*e) : nullptr;
}

void RenderWorld::Install(Engine& engine, const DisplaySettings& settings) {
  // A second call does nothing. installed_ is set only once a device exists, so a call that threw
  // can be tried again.
  if (installed_) return;
  engine_ = &engine;
  try {
    device_ = std::make_unique<GraphicsDevice>(settings);
  } catch (const Error& e) {
    // Only headless runs may go on without a GL context; a window that cannot be drawn to is an
    // error for the caller.
    if (settings.mode != DisplayMode::Headless) throw;
    Log::Warning(std::string("No GL context for headless rendering; drawing nothing (") + e.message() + ")");
    DisplaySettings none = settings;
    none.mode = DisplayMode::None;
    device_ = std::make_unique<GraphicsDevice>(none);
  }
  installed_ = true;
  // The numbers set the order within the phase: culling, effects, draw, present. The first two
  // hooks do not ask drawing(), so particles keep moving while nothing is drawn. The hooks hold
  // this world's address and rely on it lasting as long as they run.
  engine.AddHook(FramePhase::Render, -100, "culling groups", [this] { evaluateCulling(); });
  engine.AddHook(FramePhase::Render, -50, "render effects", [this] { updateEffects(Time::deltaTime()); });
  engine.AddHook(FramePhase::Render, 0, "draw", [this] {
    if (!drawing()) return;
    drawFrame();
    ++framesDrawn_;
  });
  engine.AddHook(FramePhase::Render, 1000, "present", [this] {
    if (drawing()) device_->present();
  });
}

void RenderWorld::InstallFor(Application& app, DisplaySettings settings) {
  // SDL reads GL attributes when it creates the window, so they have to be set before that.
  app.SetBeforeWindow(&GraphicsDevice::SetWindowAttributes);
  Engine& engine = app.engine();
  app.AddEventListener([&app, &engine](const SDL_Event&) { Of(engine).SetShown(!app.minimised()); });
  // The window does not exist yet at this point, so opening the display waits for the Input phase.
  // The hook stays in place and returns early on later frames, once the world is installed.
  engine.AddHook(FramePhase::Input, -1000, "open display", [&app, &engine, settings]() mutable {
    RenderWorld& world = Of(engine);
    if (world.installed()) return;
    settings.window = app.window();
    if (settings.window && !settings.iconPng.empty()) SetWindowIcon(settings.window, settings.iconPng);
    // The mode passed in is overwritten: having a window or not decides it.
    settings.mode = settings.window ? DisplayMode::Window : DisplayMode::Headless;
    world.Install(engine, settings);
  });
}

RenderWorld::OverlayId RenderWorld::addOverlay(int order, std::function<void(Draw2D&)> draw) {
  OverlayId id = nextOverlay_++;
  // upper_bound places a new overlay after those of equal order: adding 10 to 0, 10, 20 gives 0,
  // 10, 10, 20 with the new one third. Overlays are drawn in this order, so later ones cover
  // earlier ones. The id is a counter and not an index, so it survives such shifts.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int v, const Overlay& x) { return v < x.order; });
  overlays_.insert(at, Overlay{id, order, std::move(draw)});
  return id;
}

void RenderWorld::removeOverlay(OverlayId id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderWorld::evaluateCulling() {
  // Called for its side effect: culling groups hold the cameras by address, and without this
  // refresh they would be evaluated against the last pose asked for.
  for (auto* c : cameras_) c->camera();
  CullingGroup::EvaluateAll();
}

// Runs once a frame and not per camera; with two cameras, particles would otherwise move twice as
// fast.
void RenderWorld::updateEffects(float dt) {
  for (auto* t : trails_) t->update(t->object().transform().position(), dt);
  for (auto* p : particles_) p->simulate(dt, ToMatrix4(p->object().transform().localToWorldMatrix()));
}

// The span looks into meshItems_, so it holds only until that vector is next changed, which
// drawFrame() does for each camera.
std::span<const DrawItem> RenderWorld::collectMeshItems() {
  meshItems_.clear();
  DrawItem item;
  for (const auto* r : meshes_)
    if (r->fillItem(item)) meshItems_.push_back(item);
  return meshItems_;
}

void RenderWorld::drawFrame() {
  if (!device_) return;
  device_->beginFrame();
  collectMeshItems();
  // A copy is sorted so that cameras_ keeps its own order, on which CameraComponent::main()
  // depends when several cameras carry the tag.
  sortedCameras_ = cameras_;
  // Cameras of one depth keep their order; an insertion pass over these few needs no buffer, unlike
  // stable_sort.
  const auto byDepth = [](const CameraComponent* a, const CameraComponent* b) { return a->depth < b->depth; };
  // Each camera is rotated into the sorted part before it, behind those of equal depth. Depths 1,
  // 0, 1 become 0, 1, 1: the 0 moves to the front, and the last camera stays behind the first.
  // Lower depths are drawn first.
  for (auto i = sortedCameras_.begin(); i != sortedCameras_.end(); ++i)
    std::rotate(std::upper_bound(sortedCameras_.begin(), i, *i, byDepth), i, i + 1);
  if (sortedCameras_.empty() && device_->hasGl()) {
    // Nothing looks at the scene: show black rather than the last frame.
    device_->bindBackbuffer();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Each camera's lines, trails and particles go after the mesh items and are dropped again, so the mesh
  // items are gathered once a frame and not copied per camera.
  const size_t meshCount = meshItems_.size();
  for (auto* c : sortedCameras_) {
    const Camera& cam = c->camera();
    // Drops what the previous camera added; the vector keeps its capacity, so the next additions
    // rarely allocate.
    meshItems_.resize(meshCount);
    // Lines, trails and particles take the camera's position or rotation, so their items cannot be
    // shared between cameras as the mesh items are.
    for (auto* l : lines_)
      l->appendDrawItem(ToMatrix4(l->object().transform().localToWorldMatrix()), l->object().layer(),
                        cam.position, meshItems_);
    for (auto* t : trails_) t->appendDrawItem(t->object().layer(), cam.position, meshItems_);
    for (auto* p : particles_) p->appendDrawItems(p->object().layer(), cam.rotation, meshItems_);
    renderer_.render(cam, meshItems_);
  }
  // Leaves only the mesh items behind, without the last camera's effects.
  meshItems_.resize(meshCount);
  draw2D_.begin(device_->width(), device_->height());
  for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(draw2D_);
  draw2D_.flush();
  // The statistics are copied before the reset, which starts the next frame's count afresh. With
  // 30 draw calls from the renderer and 4 from the overlays, drawCalls is 34.
  lastStats_ = renderer_.stats();
  lastStats_.drawCalls += draw2D_.lastDrawCalls();
  renderer_.resetStats();
}

// The cache owns the material and callers get a plain pointer. Failures are not cached, so a later
// call reads the file again. The key is the path as given, so two spellings of one path make two
// materials.
Material* RenderWorld::loadMaterial(std::string_view path) {
  std::string key(path);
  if (auto it = materials_.find(key); it != materials_.end()) return it->second.get();
  // A resource may be asked for before Install() has set the engine.
  if (!engine_) engine_ = &Engine::current();
  const Json* j = engine_->resources().LoadJson(path);
  if (!j) return nullptr;
  const Shader* shader = TryFindShader(j->value("shader", std::string("Quarnel/Lit")));
  if (!shader) {
    Log::Error(key + ": unknown shader \"" + j->value("shader", std::string()) + "\"");
    // An unknown shader is reported but not fatal: the material still loads, drawn with the lit
    // shader.
    shader = &FindShader("Quarnel/Lit");
  }
  auto m = std::make_unique<Material>(*shader);
  m->name = key;
  try {
    m->renderQueue = j->value("renderQueue", -1);
    if (auto c = j->find("colors"); c != j->end())
      for (auto& [name, v] : c->items()) m->SetColor(name, readColor(v));
    if (auto f = j->find("floats"); f != j->end())
      for (auto& [name, v] : f->items()) m->SetFloat(name, v.get<float>());
    if (auto vs = j->find("vectors"); vs != j->end())
      for (auto& [name, v] : vs->items())
        m->SetVector(name, {v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f), v.value("w", 0.0f)});
    if (auto ts = j->find("textures"); ts != j->end())
      for (auto& [name, v] : ts->items()) {
        auto t = loadTexture(v.get<std::string>());
        // A missing texture is only logged and the material is kept, unlike a value of the wrong
        // type, which refuses it.
        if (!t) Log::Error(key + ": missing texture " + v.get<std::string>());
        m->SetTexture(name, t);
      }
    if (auto k = j->find("keywords"); k != j->end())
      for (auto& name : *k) m->EnableKeyword(name.get<std::string>());
  } catch (const std::exception& e) {
    // A value of the wrong type: the whole material is refused rather than half read.
    Log::Error(key + ": bad material value: " + e.what());
    return nullptr;
  }
  // Stored only after all values were read, so a refused material never enters the cache.
  return (materials_[key] = std::move(m)).get();
}

// Searches by address, so it knows only materials from the cache. A renderer's own copy from
// material() gives an empty path.
std::string RenderWorld::materialPath(const Material* material) const {
  for (const auto& [path, m] : materials_)
    if (m.get() == material) return path;
  return {};
}

std::shared_ptr<Texture2D> RenderWorld::loadTexture(std::string_view path) {
  std::string key(path);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  if (!engine_) engine_ = &Engine::current();
  // A file that is not found gives null, while one that cannot be decoded makes LoadPng throw, and
  // that passes to the caller.
  auto file = engine_->resources().Resolve(path, {".png"});
  if (!file) return nullptr;
  Image img = LoadPng(file->string());
  // Our textures keep the bottom row first.
  std::vector<uint8_t> flipped(img.pixels.size());
  size_t row = static_cast<size_t>(img.width) * 4;
  // In an image 4 rows high, row 0 of the result comes from row 3 of the file and row 3 from row
  // 0.
  for (int y = 0; y < img.height; ++y)
    std::copy_n(&img.pixels[static_cast<size_t>(img.height - 1 - y) * row], row,
                &flipped[static_cast<size_t>(y) * row]);
  auto t = std::make_shared<Texture2D>(img.width, img.height, TextureFormat::RGBA8, flipped.data());
  textures_[key] = t;
  return t;
}

std::shared_ptr<RenderTexture> RenderWorld::loadRenderTexture(std::string_view path) {
  std::string key(path);
  if (auto it = renderTextures_.find(key); it != renderTextures_.end()) return it->second;
  if (!engine_) engine_ = &Engine::current();
  const Json* j = engine_->resources().LoadJson(path);
  if (!j) return nullptr;
  constexpr int kMaxSide = 4096;
  // A missing key reads as JSON null, which fails the integer test below, so it ends in the same
  // logged error as a wrong type. value() throws on anything but an object, hence the check first.
  const Json width = j->is_object() ? j->value("width", Json()) : Json();
  const Json height = j->is_object() ? j->value("height", Json()) : Json();
  // The type tests come before get<int>(), which would throw on a string. Sides of 1 and 4096
  // pass; 0 and 4097 are refused.
  if (!j->is_object() || j->value("kind", Json()) != "renderTexture" || !width.is_number_integer() ||
      !height.is_number_integer() || width.get<int>() < 1 || height.get<int>() < 1 ||
      width.get<int>() > kMaxSide || height.get<int>() > kMaxSide) {
    Log::Error(key + ": not a render texture (want {\"kind\": \"renderTexture\", \"width\": 1.." +
               std::to_string(kMaxSide) + ", \"height\": 1.." + std::to_string(kMaxSide) + "})");
    return nullptr;
  }
  auto t = std::make_shared<RenderTexture>(width.get<int>(), height.get<int>());
  renderTextures_[key] = t;
  return t;
}

std::string RenderWorld::renderTexturePath(const RenderTexture* texture) const {
  for (const auto& [path, t] : renderTextures_)
    if (t.get() == texture) return path;
  return {};
}

void RegisterRenderTypes() {
  auto& types = TypeRegistry::global();
  // Each resource type gets two functions, one from path to object and one back from object to
  // path. The plain pointer from get() stays valid after the temporary shared_ptr goes because
  // renderTextures_ holds another reference.
  types.RegisterResource<RenderTexture>(
      [](std::string_view path) { return RenderWorld::Of(Engine::current()).loadRenderTexture(path).get(); },
      [](const RenderTexture* t) { return RenderWorld::Of(Engine::current()).renderTexturePath(t); });
  types.RegisterResource<Material>(
      [](std::string_view path) { return RenderWorld::Of(Engine::current()).loadMaterial(path); },
      [](const Material* m) { return RenderWorld::Of(Engine::current()).materialPath(m); });
  types.Register<MeshFilter>("MeshFilter").Field("primitive", &MeshFilter::primitive);
  // Registered names are what content uses and can differ from the class, as with "Camera" for
  // CameraComponent, so renaming one breaks existing content.
  types.Register<MeshRenderer>("MeshRenderer").Field("sharedMaterial", &MeshRenderer::sharedMaterial);
  types.Register<CameraComponent>("Camera")
      .Field("orthographic", &CameraComponent::orthographic)
      .Field("fieldOfView", &CameraComponent::fieldOfView)
      .Field("lensShiftY", &CameraComponent::lensShiftY)
      .Field("orthographicSize", &CameraComponent::orthographicSize)
      .Field("nearClipPlane", &CameraComponent::nearClipPlane)
      .Field("farClipPlane", &CameraComponent::farClipPlane)
      .Field("clearFlags", &CameraComponent::clearFlags)
      .Field("backgroundColor", &CameraComponent::backgroundColor)
      .Field("cullingMask", &CameraComponent::cullingMask)
      .Field("depth", &CameraComponent::depth)
      .Field("targetWidth", &CameraComponent::targetWidth)
      .Field("targetHeight", &CameraComponent::targetHeight)
      .Field("targetTexture", &CameraComponent::sharedTargetTexture);
  types.Register<LineRendererComponent>("LineRenderer")
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("positions", &LineRenderer::positions)
      .Field("sharedMaterial", &LineRenderer::sharedMaterial);
  types.Register<TrailRendererComponent>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("sharedMaterial", &TrailRenderer::sharedMaterial);
  using Main = ParticleSystem::Settings;
  // The settings are a struct inside the component, registered as a type of their own and reached
  // through its "main" field.
  types.Register<Main>("ParticleSystemMain")
      .Field("duration", &Main::duration)
      .Field("looping", &Main::looping)
      .Field("startLifetime", &Main::startLifetime)
      .Field("startSpeed", &Main::startSpeed)
      .Field("startSize", &Main::startSize)
      .Field("startColor", &Main::startColor)
      .Field("endColor", &Main::endColor)
      .Field("gravity", &Main::gravity)
      .Field("rateOverTime", &Main::rateOverTime)
      .Field("burst", &Main::burst)
      .Field("maxParticles", &Main::maxParticles)
      .Field("shapeRadius", &Main::shapeRadius)
      .Field("spreadAngle", &Main::spreadAngle)
      .Field("playOnAwake", &Main::playOnAwake);
  types.Register<ParticleSystemComponent>("ParticleSystem")
      .Field("main", &ParticleSystem::main)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("sharedMaterial", &ParticleSystem::sharedMaterial);
  types.Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace quarnel::render
