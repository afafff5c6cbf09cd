#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"

namespace quarnel {
class Application;
class Engine;
}  // namespace quarnel

namespace quarnel::render {

class CameraComponent;
class LineRendererComponent;
class Material;
class MeshRenderer;
class RenderTexture;
class ParticleSystemComponent;
class Texture2D;
class TrailRendererComponent;

// The render layer of one engine: the device, the scene's renderers and cameras, and the end of
// the frame (culling groups, effects, cameras by depth, the interface overlay, present).
// Reach it with RenderWorld::Of(engine); Install once before the first frame.
class RenderWorld {
 public:
  RenderWorld();
  ~RenderWorld();

  // The engine's own, made on first use and destroyed with the engine.
  static RenderWorld& Of(Engine& engine);
  // Of the current engine, null only when there is none; made (not installed) on first use, so check
  // installed() before reaching the device.
  static RenderWorld* CurrentOrNull();

  // Opens the device (settings.window: adopt the application's window) and adds the frame hooks.
  // Headless falls back to drawing nothing when no GL context can be had; a window that cannot get
  // GL is an error.
  void Install(Engine& engine, const DisplaySettings& settings);
  // For the application shell: our GL attributes for its window, and Install with that window (or
  // headless when it has none) at the start of the first frame, before the first scene loads.
  static void InstallFor(Application& app, DisplaySettings settings);
  bool installed() const { return installed_; }
  // Null until Install; owned here.
  GraphicsDevice* device() { return device_.get(); }
  Renderer& renderer() { return renderer_; }

  // Interface drawing, called after the cameras every frame, by ascending order.
  using OverlayId = std::uint64_t;
  // Equal orders draw in the order added. The id stays valid until removeOverlay.
  OverlayId addOverlay(int order, std::function<void(Draw2D&)> draw);
  void removeOverlay(OverlayId id);

  // Content resources: "Materials/<name>" ({"kind":"material","shader":..,"colors":..,"floats":..,
  // "vectors":..,"textures":..,"keywords":[..]}) and PNG textures by path; cached, null when missing.
  // Owned by this render world and valid while it lives.
  Material* loadMaterial(std::string_view path);
  std::shared_ptr<Texture2D> loadTexture(std::string_view path);
  std::string materialPath(const Material* material) const;
  // "<path>" {"kind":"renderTexture","width":..,"height":..}: one texture per path that cameras draw into
  // and the interface shows; cached, null (with an error for a bad file) when it cannot be had.
  std::shared_ptr<RenderTexture> loadRenderTexture(std::string_view path);
  std::string renderTexturePath(const RenderTexture* texture) const;

  // The frame's end, also callable by hand (tests, benches): drawFrame culls and counts without GL too.
  void evaluateCulling();
  // Seconds; advances trails and particles to their objects' placements.
  void updateEffects(float deltaTime);
  void drawFrame();

  // Whether frames are drawn: with a GL context into a window that can be seen. Otherwise the frame hooks
  // gather, cull and paint nothing (cameras and culling groups still follow, for the game's own use).
  bool drawing() const { return device_ && device_->hasGl() && shown_; }
  // A minimised or hidden window shows nothing (the application's window events say which).
  void SetShown(bool shown) { shown_ = shown; }
  bool shown() const { return shown_; }
  // Frames drawn by the frame hooks so far.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  // Membership, kept by the components as they are enabled and disabled.
  // Awake renderers can each be enabled at any time: the lists keep room for all of them, so that a pooled
  // object shown at a new peak does not grow a list mid-play.
  void wake(MeshRenderer*) { room(meshes_, ++awakeMeshes_); }
  void forget(MeshRenderer*) { --awakeMeshes_; }
  void wake(LineRendererComponent*) { room(lines_, ++awakeLines_); }
  void forget(LineRendererComponent*) { --awakeLines_; }
  void add(MeshRenderer* r) { meshes_.push_back(r); }
  void remove(MeshRenderer* r) { erase(meshes_, r); }
  void add(CameraComponent* c) { cameras_.push_back(c); }
  void remove(CameraComponent* c) { erase(cameras_, c); }
  void add(LineRendererComponent* l) { lines_.push_back(l); }
  void remove(LineRendererComponent* l) { erase(lines_, l); }
  void add(TrailRendererComponent* t) { trails_.push_back(t); }
  void remove(TrailRendererComponent* t) { erase(trails_, t); }
  void add(ParticleSystemComponent* p) { particles_.push_back(p); }
  void remove(ParticleSystemComponent* p) { erase(particles_, p); }
  const std::vector<CameraComponent*>& cameras() const { return cameras_; }

  // The items of every enabled mesh renderer (for captures that draw the scene by hand).
  // Valid until the next call or the next drawFrame.
  std::span<const DrawItem> collectMeshItems();
  const RenderStats& lastFrameStats() const { return lastStats_; }

 private:
  template <class T>
  static void erase(std::vector<T*>& v, T* x) {
    std::erase(v, x);
  }
  template <class T>
  static void room(std::vector<T*>& v, std::size_t n) {
    if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
  }

  bool installed_ = false;
  bool shown_ = true;
  std::uint64_t framesDrawn_ = 0;
  Engine* engine_ = nullptr;
  std::unique_ptr<GraphicsDevice> device_;
  Renderer renderer_;
  Draw2D draw2D_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<CameraComponent*> cameras_, sortedCameras_;
  std::vector<LineRendererComponent*> lines_;
  std::size_t awakeMeshes_ = 0, awakeLines_ = 0;
  std::vector<TrailRendererComponent*> trails_;
  std::vector<ParticleSystemComponent*> particles_;
  struct Overlay {
    OverlayId id;
    int order;
    std::function<void(Draw2D&)> draw;
  };
  std::vector<Overlay> overlays_;
  OverlayId nextOverlay_ = 1;
  std::vector<DrawItem> meshItems_;
  std::unordered_map<std::string, std::unique_ptr<Material>> materials_;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures_;
  std::unordered_map<std::string, std::shared_ptr<RenderTexture>> renderTextures_;
  RenderStats lastStats_;
};

// Registers the render components and resource kinds with the type registry (idempotent).
void RegisterRenderTypes();

}  // namespace quarnel::render
