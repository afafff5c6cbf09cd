// Frame time of a reference play scene at 1280x720: a built level of about 2,000 boxes merged per
// room and material, 50 characters with their own materials, 500 bullets, particles and a HUD; with the
// minimap on, a top-down camera also draws the merged floor copies and the marker into a 256x256 texture
// that the HUD shows in a corner (argument 1), against the HUD's empty frame there (argument 0).
// Run headless (EGL surfaceless, Mesa's software renderer); "nogl" measures the CPU side alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/CubemapCapture.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshCombine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

// 20 rooms of 100 boxes give the 2,000 boxes; the room count also has to fit the 5 x 4 grid below.
constexpr int kRooms = 20, kBoxesPerRoom = 100, kCharacters = 50, kBullets = 500;
constexpr int kMinimapLayer = 11, kMinimapSize = 256;

// Holds the whole scene: the constructor builds staticItems once, and frame() copies them into
// items and adds what moves. Draw items refer to meshes and materials by raw pointer, so the scene
// must outlive any list made from it.
struct ReferenceScene {
  std::vector<std::unique_ptr<Material>> materials;
  std::vector<std::unique_ptr<Mesh>> meshes;
  std::vector<DrawItem> staticItems, items;
  std::vector<Vector3> bulletPositions, bulletVelocities;
  // Not owned; points into materials.
  Material* bulletMaterial = nullptr;
  ParticleSystem sparks;
  std::vector<std::unique_ptr<TextLabel>> labels;
  Camera camera, minimapCamera;
  bool minimap;
  // The fixed seed gives the same level on each run. One more draw anywhere in the constructor
  // shifts everything placed after it, and so changes what is measured.
  Random random{7};

  // The reference stays good while materials grows, because the vector moves the unique_ptrs and
  // not the materials they own.
  Material& material(const char* shader, Color c) {
    materials.push_back(std::make_unique<Material>(FindShader(shader)));
    materials.back()->SetColor("_Color", c);
    return *materials.back();
  }

  // Takes ownership of the mesh. Its address and bounds must be read before the move, which leaves
  // `mesh` null.
  void addMesh(std::unique_ptr<Mesh> mesh, const Material& m, Matrix4 model = Matrix4(1.0f)) {
    DrawItem item;
    item.mesh = mesh.get();
    item.material = &m;
    item.model = model;
    item.worldBounds = mesh->bounds().transformed(model);
    meshes.push_back(std::move(mesh));
    staticItems.push_back(item);
  }

  explicit ReferenceScene(bool withMinimap) : minimap(withMinimap) {
    ShaderGlobals::EnableKeyword("AMBIENTON");
    ShaderGlobals::SetColor("AmbientColor", {0.35f, 0.35f, 0.4f, 1});
    ShaderGlobals::SetColor("_FloorColor", {0.55f, 0.6f, 0.5f, 1});
    ShaderGlobals::SetVector("_CustomMainLightDir", {0.3f, -1, 0.2f, 0});
    Material& wall = material("Quarnel/Lit", {0.7f, 0.65f, 0.6f, 1});
    Material& crate = material("Quarnel/Lit", {0.6f, 0.4f, 0.2f, 1});
    const Mesh& box = SharedPrimitive(PrimitiveType::Box);
    std::vector<CombineInstance> floorCopies;
    // Rooms on a 5 x 4 grid, 30 units apart; each room's walls and crates merged per material.
    for (int room = 0; room < kRooms; ++room) {
      // Room 7 has column 2 and row 1, so its centre is (0, 0, -15). The row relies on integer
      // division before the cast. Centres run from -60 to 60 in x and from -45 to 45 in z.
      Vector3 centre{static_cast<float>(room % 5) * 30 - 60, 0, static_cast<float>(room / 5) * 30 - 45};
      Material& floor = material("Quarnel/Floor", Color::white());  // each floor has its own copy
      const Matrix4 floorPlacement = TRS(centre, Quaternion::identity(), {2.6f, 1, 2.6f});
      addMesh(CreatePrimitive(PrimitiveType::Plane), floor, floorPlacement);
      // The same placement is kept for the minimap's merged floor, so both floors line up.
      floorCopies.push_back({&SharedPrimitive(PrimitiveType::Plane), floorPlacement});
      std::vector<CombineInstance> walls, crates;
      for (int i = 0; i < kBoxesPerRoom; ++i) {
        // The first 80 boxes are walls, twice as tall as the 20 crates. After merging, a room
        // costs three draw items: floor, walls and crates.
        bool isWall = i < 80;
        // Braced initialisers are evaluated left to right, so x is drawn before z with any
        // compiler and the layout stays repeatable.
        Vector3 at = centre + Vector3{random.Range(-12.0f, 12.0f), 0.5f, random.Range(-12.0f, 12.0f)};
        (isWall ? walls : crates)
            .push_back({&box, TRS(at, Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0),
                                  {1, isWall ? 2.0f : 1.0f, 1})});
      }
      addMesh(CombineMeshes(walls), wall);
      addMesh(CombineMeshes(crates), crate);
    }
    // Characters: a capsule and a head, each renderer with its own material (hit flash).
    for (int c = 0; c < kCharacters; ++c) {
      Vector3 at{random.Range(-20.0f, 20.0f), 1, random.Range(-12.0f, 12.0f)};
      Material& body = material("Quarnel/Lit", {random.Value(), random.Value(), random.Value(), 1});
      DrawItem item;
      // A shared primitive is not the scene's to own, so the item is filled by hand here and not
      // through addMesh.
      item.mesh = &SharedPrimitive(PrimitiveType::Capsule);
      item.material = &body;
      item.model = TRS(at, Quaternion::identity(), {0.8f, 0.6f, 0.8f});
      item.worldBounds = item.mesh->bounds().transformed(item.model);
      staticItems.push_back(item);
    }
    bulletMaterial = &material("Quarnel/Unlit", {1, 0.9f, 0.3f, 1});
    for (int b = 0; b < kBullets; ++b) {
      // The start area matches the limits of 20 and 12 at which frame() turns the bullets round.
      bulletPositions.push_back({random.Range(-20.0f, 20.0f), 1, random.Range(-12.0f, 12.0f)});
      bulletVelocities.push_back({random.Range(-8.0f, 8.0f), 0, random.Range(-8.0f, 8.0f)});
    }
    sparks.sharedMaterial = &material("Quarnel/ParticlesAdditive", {1, 0.6f, 0.2f, 1});
    // 200 a second living 0.5 s settle at about 100 particles, reached after some 30 frames of
    // 1/60 s.
    sparks.main.rateOverTime = 200;
    sparks.main.startLifetime = 0.5f;
    sparks.main.spreadAngle = 180;
    sparks.Play();
    for (const char* text : {"Wave 3/10", "1250", "x3", "Hero"}) {
      labels.push_back(std::make_unique<TextLabel>());
      labels.back()->setText(text);
    }
    camera.position = {0, 18, -12};
    camera.rotation = Quaternion::Euler(55, 0, 0);
    camera.fieldOfView = 50;
    camera.clearFlags = ClearMode::SolidColor;
    if (minimap) {
      // As the level builds it: every floor copied onto the minimap layer and merged into one mesh.
      addMesh(CombineMeshes(floorCopies), material("Quarnel/Unlit", {0.58f, 0.66f, 0.76f, 1}));
      // back() is the item addMesh has just appended, so the layer must be set before anything
      // else is added.
      staticItems.back().layer = kMinimapLayer;
      addMesh(CreatePrimitive(PrimitiveType::Box), material("Quarnel/Unlit", {0.2f, 1, 0.4f, 1}),
              TRS({0, 7, 0}, Quaternion::identity(), {3, 0.1f, 3}));
      staticItems.back().layer = kMinimapLayer;
      // The two masks are complements: the main camera skips layer 11 and the minimap camera sees
      // nothing else. Without this the merged floor would be drawn over the rooms' own floors on
      // screen.
      camera.cullingMask = ~(1u << kMinimapLayer);
      minimapCamera.orthographic = true;
      minimapCamera.orthographicSize = 20;
      minimapCamera.position = {0, 20, 0};
      minimapCamera.rotation = Quaternion::Euler(90, 0, 0);
      minimapCamera.clearFlags = ClearMode::SolidColor;
      minimapCamera.backgroundColor = {0.04f, 0.05f, 0.08f, 1};
      minimapCamera.cullingMask = 1u << kMinimapLayer;
      // Created only with the minimap on; frame() dereferences it under the same flag.
      minimapCamera.targetTexture = std::make_shared<RenderTexture>(kMinimapSize, kMinimapSize);
    }
    // Room for the static items, 500 bullets and 512 more for particles, so that filling the list
    // each frame need not allocate.
    items.reserve(staticItems.size() + kBullets + 512);
  }

  void frame(Renderer& renderer, Draw2D& hud, float dt) {
    items.assign(staticItems.begin(), staticItems.end());
    const Mesh& sphere = SharedPrimitive(PrimitiveType::Sphere);
    for (size_t b = 0; b < bulletPositions.size(); ++b) {
      // A bullet moves first and turns after it has passed the limit. From x = 19.95 at speed 8 it
      // reaches about 20.08, flips, and the next equal step brings it back to 19.95. This needs a
      // steady dt: a much shorter next step could leave it outside, where it would flip again.
      bulletPositions[b] += bulletVelocities[b] * dt;
      if (std::fabs(bulletPositions[b].x) > 20) bulletVelocities[b].x = -bulletVelocities[b].x;
      if (std::fabs(bulletPositions[b].z) > 12) bulletVelocities[b].z = -bulletVelocities[b].z;
      DrawItem item;
      item.mesh = &sphere;
      item.material = bulletMaterial;
      item.model = TRS(bulletPositions[b], Quaternion::identity(), Vector3::one() * 0.25f);
      // Half the 0.25 scale on each axis, written directly instead of transforming the mesh bounds
      // for each of 500 bullets.
      item.worldBounds = {bulletPositions[b], Vector3::one() * 0.125f};
      items.push_back(item);
    }
    sparks.simulate(dt, TRS({0, 1, 0}, Quaternion::identity(), Vector3::one()));
    // Particles go in after the step, so the list holds this frame's state.
    sparks.appendDrawItems(0, camera.rotation, items);
    // The minimap first (lower depth), so the screen's pass is not cut short by a switch of target.
    if (minimap) renderer.render(minimapCamera, items);
    renderer.render(camera, items);
    hud.begin(camera.pixelWidth(), camera.pixelHeight());
    hud.rect({20, 660, 300, 40}, {0, 0, 0, 0.5f});
    hud.rect({24, 664, 200, 32}, {0.8f, 0.1f, 0.1f, 1});
    float x = 20;
    for (auto& l : labels) {
      hud.text(*l, {x, 620});
      // Labels are laid out left to right by their measured width, with a gap of 40.
      x += l->size().x + 40;
    }
    if (minimap)
      hud.image({1080, 444, 180, 180}, *minimapCamera.targetTexture);
    else
      hud.rect({1080, 444, 180, 180}, {0.1f, 0.1f, 0.1f, 0.8f});  // the minimap's place
    hud.flush();
  }
};

// Shared by the drawn and the undrawn benchmark. A device that throws, or a Headless one without
// GL, skips the run with an error; mode None goes on without GL.
void runFrames(benchmark::State& state, DisplayMode mode, bool withMinimap) {
  std::unique_ptr<GraphicsDevice> device;
  try {
    device = std::make_unique<GraphicsDevice>(DisplaySettings{mode, 1280, 720, false, false, "bench"});
  } catch (const Error& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (mode == DisplayMode::Headless && !device->hasGl()) {
    state.SkipWithError("no GL");
    return;
  }
  {
    // The inner block destroys the scene, renderer and HUD while the device still exists, as their
    // GL objects need its context.
    ReferenceScene scene(withMinimap);
    Renderer renderer;
    Draw2D hud;
    for (int warm = 0; warm < 3; ++warm) scene.frame(renderer, hud, 1.0f / 60);
    // Drops the warm-up frames from the renderer's totals, which are divided below by the measured
    // frames alone.
    renderer.resetStats();
    int frames = 0;
    for (auto _ : state) {
      scene.frame(renderer, hud, 1.0f / 60);
      // Wait for the software rasteriser, as a swap would.
      if (device->hasGl()) glFinish();
      ++frames;
    }
    // The renderer's count is a total over the run while the HUD's is for its last frame, hence
    // the multiplication: 10 frames with 700 renderer calls and 5 HUD calls give (700 + 50) / 10 =
    // 75. With no frames the counter is 0, not a division by zero.
    state.counters["draw_calls_per_frame"] =
        frames ? static_cast<double>(renderer.stats().drawCalls + hud.lastDrawCalls() * frames) / frames : 0;
    state.counters["items_per_frame"] =
        frames ? static_cast<double>(renderer.stats().itemsDrawn) / frames : 0;
    state.SetLabel(device->hasGl() ? device->rendererName() : "no GL");
  }
}

void BM_ReferenceScene1280x720(benchmark::State& state) {
  runFrames(state, DisplayMode::Headless, state.range(0) != 0);
}
void BM_ReferenceSceneNoGl(benchmark::State& state) {
  runFrames(state, DisplayMode::None, state.range(0) != 0);
}

// One room's reflection capture (six faces) of the reference level, as the level build does per room.
void BM_RoomCubemapCapture(benchmark::State& state) {
  std::unique_ptr<GraphicsDevice> device;
  try {
    device = std::make_unique<GraphicsDevice>(
        DisplaySettings{DisplayMode::Headless, 64, 64, false, false, "bench"});
  } catch (const Error& e) {
    state.SkipWithError(e.what());
    return;
  }
  {
    // Built without the minimap, because the capture's mask ~0u takes in every layer and would
    // draw the minimap's floor copy and marker too.
    ReferenceScene scene(false);
    Renderer renderer;
    CubemapTexture cube(static_cast<int>(state.range(0)));
    for (auto _ : state) {
      // The point is room 0's centre, (-60, 0, -45), raised by 3.5. It is given staticItems, so
      // bullets and sparks stay out of the capture.
      CaptureCubemap(renderer, cube, {-60, 3.5f, -45}, 14, ~0u, scene.staticItems);
      // Waits for the GL queue, so the time covers the drawing and not just its submission.
      glFinish();
    }
  }
}

BENCHMARK(BM_ReferenceScene1280x720)
    ->ArgName("minimap")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ReferenceSceneNoGl)->ArgName("minimap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The argument is the size passed to the cubemap.
BENCHMARK(BM_RoomCubemapCapture)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::render

BENCHMARK_MAIN();
