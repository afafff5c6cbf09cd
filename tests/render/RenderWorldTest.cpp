/*
 * Runs the render layer inside whole engine frames and checks what reaches the screen, or what
 * would. Each fixture test first calls install, which picks the display mode and places the main
 * camera, then builds objects and steps the harness. Counting tests use DisplayMode::None and read
 * lastFrameStats after countedStep; picture tests use Headless, read pixels back and skip without
 * GL. Two tests do both and skip just before their pixels. The window event test stands apart, as
 * it drives a real Application.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Texture.h"
#include "tests/render/HeadlessGl.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::render::test {
namespace {

// The main camera's clear colour: a pixel that reads like this had nothing drawn on it.
const Color kSky{0.1f, 0.1f, 0.2f, 1};

// The render layer inside an engine frame: a camera looking down on the origin.
class RenderWorldTest : public ::testing::Test {
 protected:
  // Called by each test instead of a SetUp, because the mode differs between them; until then
  // camera is null. The component types are registered before the world is installed. The camera
  // sits 10 above the origin and is pitched by 90 degrees, so it looks straight down on the xz
  // plane.
  void install(DisplayMode mode) {
    RegisterRenderTypes();
    world().Install(h.engine(), {mode, 160, 120, false, false, "test"});
    SceneObject& cam = Objects::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    camera = &cam.AddComponent<CameraComponent>();
    camera->clearFlags = static_cast<int>(ClearMode::SolidColor);
    camera->backgroundColor = kSky;
  }
  RenderWorld& world() { return RenderWorld::Of(h.engine()); }
  // Asking for Headless does not guarantee GL, so picture tests check this after install.
  bool hasGl() { return world().device() && world().device()->hasGl(); }
  // A frame whose drawing is counted: the frame hooks draw nothing without GL, so the end is then run by
  // hand.
  void countedStep() {
    h.Step();
    if (!world().drawing()) world().drawFrame();
  }

  // The renderer refers to m instead of copying it: a later change to m shows on every box that
  // uses it, unless the box has taken its own copy through material().
  MeshRenderer& box(Vector3 at, Material& m, const char* name = "Box") {
    SceneObject& o = Objects::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<MeshFilter>().primitive = "Box";
    auto& r = o.AddComponent<MeshRenderer>();
    r.setSharedMaterial(&m);
    return r;
  }
  // Screen points and PixelAt both count from the bottom left, so no flip is needed. Callers pass
  // y = 0.5, the top of a unit box, since that is the face the camera sees. Every call captures
  // the screen anew.
  Color pixelOf(Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return PixelAt(CaptureScreen(), static_cast<int>(s.x), static_cast<int>(s.y));
  }

  testing::EngineHarness h;
  CameraComponent* camera = nullptr;
  Material red{FindShader("Quarnel/Unlit")};
};

TEST_F(RenderWorldTest, RenderersDrawAtTheEndOfTheFrameAndFollowActivation) {
  install(DisplayMode::Headless);
  if (!hasGl()) GTEST_SKIP() << "No GL context can be had here";
  red.SetColor("_Color", {1, 0, 0, 1});
  MeshRenderer& a = box({-2, 0, 0}, red);
  MeshRenderer& b = box({2, 0, 0}, red);
  b.material()->SetColor("_Color", {0, 1, 0, 1});  // its own copy: a stays red
  h.Step();
  EXPECT_TRUE(ColorNear(pixelOf({-2, 0.5f, 0}), {1, 0, 0, 1}));
  EXPECT_TRUE(ColorNear(pixelOf({2, 0.5f, 0}), {0, 1, 0, 1}));
  // Deactivating the object is enough to uncover the background in the next frame.
  a.object().SetActive(false);
  h.Step();
  EXPECT_TRUE(ColorNear(pixelOf({-2, 0.5f, 0}), kSky));
}

// The world draws only the renderers that are enabled on active objects: each way of switching one off
// takes it out of the frame, and switching it back on (where it can come back) puts it in again.
TEST_F(RenderWorldTest, DrawnRenderersFollowEnablingDisablingAndDestroying) {
  install(DisplayMode::None);
  struct Case {
    const char* how;
    std::function<void(MeshRenderer&)> off, on;  // on: null when it does not come back
    // The off step has already destroyed the parent, so the clean-up must not touch it again.
    bool parentGone = false;
  };
  const Case cases[] = {
      {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); },
       [](MeshRenderer& r) { r.SetEnabled(true); }},
      {"object deactivated", [](MeshRenderer& r) { r.object().SetActive(false); },
       [](MeshRenderer& r) { r.object().SetActive(true); }},
      {"parent deactivated",
       [](MeshRenderer& r) { r.object().transform().parent()->object().SetActive(false); },
       [](MeshRenderer& r) { r.object().transform().parent()->object().SetActive(true); }},
      {"renderer destroyed", [](MeshRenderer& r) { Objects::Destroy(r); }, nullptr},
      {"object destroyed", [](MeshRenderer& r) { Objects::Destroy(r.object()); }, nullptr},
      {"parent destroyed",
       [](MeshRenderer& r) { Objects::Destroy(r.object().transform().parent()->object()); }, nullptr, true},
  };
  for (const Case& c : cases) {
    SceneObject& parent = Objects::Create("Parent");
    MeshRenderer& kept = box({-2, 0, 0}, red);
    MeshRenderer& changed = box({2, 0, 0}, red);
    // The parent stays at the origin, so the box keeps its place and stays in view.
    changed.object().transform().SetParent(&parent.transform());
    countedStep();
    EXPECT_EQ(world().lastFrameStats().itemsDrawn, 2) << c.how;
    c.off(changed);
    // Two frames pass before counting, which leaves room for a removal that takes effect at a
    // frame's end.
    countedStep();
    countedStep();
    EXPECT_EQ(world().lastFrameStats().itemsDrawn, 1) << c.how;
    if (c.on) {
      c.on(changed);
      countedStep();
      EXPECT_EQ(world().lastFrameStats().itemsDrawn, 2) << c.how << ", back on";
    }
    // Destroying the parent takes the changed box with it where it still exists. The count of 0
    // also shows that the next case starts from an empty world.
    Objects::Destroy(kept.object());
    if (!c.parentGone) Objects::Destroy(parent);
    countedStep();
    countedStep();
    EXPECT_EQ(world().lastFrameStats().itemsDrawn, 0) << c.how << ", all gone";
  }
}

// Pooled copies wake one by one and wait switched off; showing them all at once later (a new peak of
// hits mid-fight) must not grow the world's lists. Destroyed renderers give their room back to the count.
TEST_F(RenderWorldTest, AwakeRenderersSwitchedOnTogetherAllocateNothing) {
  install(DisplayMode::None);
  constexpr int kPooled = 40;
  std::vector<SceneObject*> pooled;
  // The object is active while its components are added, so both renderers wake, and it is
  // switched off before the next one is made. The world has therefore seen each of them but not
  // all at once.
  const auto wakeOne = [&] {
    MeshRenderer& r = box({0, 0, 0}, red);
    r.object().AddComponent<LineRendererComponent>();
    r.object().SetActive(false);
    pooled.push_back(&r.object());
  };
  for (int i = 0; i < kPooled; ++i) wakeOne();
  // The first 20 pointers in pooled are dead from here on, which is why the loop below starts at
  // kPooled / 2. With 20 new ones, 60 were made and 40 are alive.
  for (int i = 0; i < kPooled / 2; ++i) Objects::Destroy(*pooled[i]);
  for (int i = 0; i < kPooled / 2; ++i) wakeOne();
  countedStep();
  // Just the switching on is measured; the frame that draws them comes after the check.
  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (std::size_t i = kPooled / 2; i < pooled.size(); ++i) pooled[i]->SetActive(true);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  countedStep();
  // One item per box: the line renderers have no positions and add nothing.
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, kPooled);
}

TEST_F(RenderWorldTest, SharedMaterialBatchesIntoOneDrawCallAndCombineKeepsIt) {
  install(DisplayMode::None);  // counting works without GL
  std::vector<MeshRenderer*> boxes;
  // A 10 by 10 grid with x and z from -5 to 4; i / 10 is an integer division and gives the row.
  for (int i = 0; i < 100; ++i) boxes.push_back(&box({float(i % 10) - 5, 0, float(i / 10) - 5}, red));
  countedStep();
  EXPECT_EQ(world().lastFrameStats().drawCalls, 1);
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 100);

  // One member on another layer must not decide the merged object's layer, which stays 0.
  boxes[7]->object().SetLayer(5);
  SceneObject* merged = CombineRenderers(boxes, &red);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->name(), "__GeneratedMesh");
  EXPECT_EQ(merged->layer(), 0);
  EXPECT_EQ(merged->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 100u * 24u);
  // The sources are switched off, not destroyed. Were they left on, the next frame would draw 101
  // items instead of 1.
  for (auto* b : boxes) EXPECT_FALSE(b->enabled());
  countedStep();
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 1);
}

// A renderer's own copy of a material (taken for a hit flash, say) batches with the shared one while it
// looks the same, and draws apart, in its own colour, once it differs.
TEST_F(RenderWorldTest, OwnCopiesBatchWithTheSharedMaterialUntilTheyDiffer) {
  install(DisplayMode::Headless);
  red.SetColor("_Color", {1, 0, 0, 1});
  std::vector<MeshRenderer*> boxes;
  // Centres run from -3.75 to 3.75 in steps of 1.5, leaving gaps of 0.5 between boxes so that each
  // can be sampled alone.
  for (int i = 0; i < 6; ++i) boxes.push_back(&box({float(i) * 1.5f - 3.75f, 0, 0}, red));
  // Calling material() is what makes the copy; the result is not needed. Boxes 1, 3 and 5 now own
  // theirs, still looking like red.
  for (int i = 1; i < 6; i += 2) (void)boxes[i]->material();
  countedStep();
  EXPECT_EQ(world().lastFrameStats().drawCalls, 1);

  // Its colour goes with each instance, so box 3 still batches; a keyword the unlit shader does not read
  // still counts.
  boxes[3]->material()->SetColor("_Color", {0, 1, 0, 1});
  boxes[5]->material()->EnableKeyword("DEBUGDEPTH");
  countedStep();
  // Boxes 0 to 4 form one batch and box 5 the other. Box 5 still looks red on screen, as its
  // keyword changes the batch but not the picture.
  EXPECT_EQ(world().lastFrameStats().drawCalls, 2);
  // Every instance of either batch counts, drawn or only counted.
  const Mesh& mesh = SharedPrimitive(PrimitiveType::Box);
  EXPECT_EQ(world().lastFrameStats().trianglesDrawn, static_cast<long>(6 * mesh.triangles().size() / 3));
  EXPECT_EQ(world().lastFrameStats().verticesDrawn, static_cast<long>(6 * mesh.vertexCount()));
  // Remembered so that the counts below are still checked without GL; the skip comes last.
  const bool drawn = hasGl();
  if (drawn) {
    for (int i = 0; i < 6; ++i) {
      const Color expected = i == 3 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
      EXPECT_TRUE(ColorNear(pixelOf({float(i) * 1.5f - 3.75f, 0.5f, 0}), expected)) << "box " << i;
    }
  }

  // Undoing both changes must bring all six back into one batch, although three still own their
  // copies.
  boxes[3]->material()->SetColor("_Color", {1, 0, 0, 1});
  boxes[5]->material()->DisableKeyword("DEBUGDEPTH");
  countedStep();
  EXPECT_EQ(world().lastFrameStats().drawCalls, 1);
  if (!drawn) GTEST_SKIP() << "the batches were counted; their colours need GL, which this machine lacks";
}

// Visibility is reported as changes, starting from not visible. Setting the spheres reports
// nothing by itself; the first frame reports sphere 0, and sphere 1, out of view from the start,
// stays silent.
TEST_F(RenderWorldTest, CullingGroupCallsBackAfterTheLatePhase) {
  install(DisplayMode::None);
  CullingGroup group;
  group.setTargetCamera(&camera->camera());
  std::vector<BoundingSphere> spheres{{{0, 0, 0}, 15}, {{100, 0, 0}, 15}};
  std::vector<std::pair<int, bool>> events;
  group.onStateChanged = [&](const CullingGroupEvent& e) { events.emplace_back(e.index, e.isVisible); };
  group.SetBoundingSpheres(spheres.data(), 2);
  EXPECT_TRUE(events.empty());
  h.Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<int, bool>{0, true}));
  // The camera moves; the next frame reports the swap.
  camera->object().transform().SetPosition({100, 10, 0});
  // Both spheres change in this frame and are reported in index order, which brings the total from
  // one event to three.
  h.Step();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1], (std::pair<int, bool>{0, false}));
  EXPECT_EQ(events[2], (std::pair<int, bool>{1, true}));
}

TEST_F(RenderWorldTest, OverlaysDrawInOrderAfterTheCameras) {
  install(DisplayMode::Headless);
  if (!hasGl()) GTEST_SKIP() << "No GL context can be had here";
  std::vector<int> calls;
  // The smaller number draws first, whatever the order of adding: -5 paints a yellow square of 40
  // and 10 then paints a blue one of 20 over its corner. So (5, 5) reads blue and (30, 30) yellow.
  world().addOverlay(10, [&](Draw2D& d) {
    calls.push_back(10);
    d.rect({0, 0, 20, 20}, {0, 0, 1, 1});
  });
  auto first = world().addOverlay(-5, [&](Draw2D& d) {
    calls.push_back(-5);
    d.rect({0, 0, 40, 40}, {1, 1, 0, 1});
  });
  h.Step();
  EXPECT_EQ(calls, (std::vector<int>{-5, 10}));
  Image img = CaptureScreen();
  EXPECT_TRUE(ColorNear(PixelAt(img, 5, 5), {0, 0, 1, 1}));
  EXPECT_TRUE(ColorNear(PixelAt(img, 30, 30), {1, 1, 0, 1}));
  // addOverlay returns the handle that removal needs. The recorded calls are cleared first, so the
  // list holds the next frame alone.
  world().removeOverlay(first);
  calls.clear();
  h.Step();
  EXPECT_EQ(calls, (std::vector<int>{10}));
}

TEST_F(RenderWorldTest, ContentMaterialsAndComponents) {
  install(DisplayMode::None);
  // The files are written before the template is instantiated, as its renderers name the material
  // by path, without the .json ending.
  h.WriteContent("Materials/Glow.json", R"({"kind":"material","shader":"Quarnel/Lit",
      "colors":{"_Color":{"r":1,"g":0.5,"b":0,"a":1}},"floats":{"_Cutoff":0.25},"keywords":["_USE_FRESNEL"]})");
  h.WriteContent("Test/Crate.json", R"({"kind":"template","root":{"name":"Crate","layer":3,"components":[
      {"type":"MeshFilter","fields":{"primitive":"Cylinder"}},
      {"type":"MeshRenderer","fields":{"sharedMaterial":"Materials/Glow"}},
      {"type":"LineRenderer","fields":{"positions":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0}],"sharedMaterial":"Materials/Glow"}}]}})");
  SceneObject* crate = Objects::Instantiate("Test/Crate");
  ASSERT_NE(crate, nullptr);
  auto* r = crate->GetComponent<MeshRenderer>();
  ASSERT_NE(r->sharedMaterial, nullptr);
  EXPECT_EQ(r->sharedMaterial->GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(r->sharedMaterial->GetFloat("_Cutoff"), 0.25f);
  EXPECT_TRUE(r->sharedMaterial->IsKeywordEnabled("_USE_FRESNEL"));
  // Loading a path again returns the same material the renderers hold, so a change to it reaches
  // all its users. A missing file gives null, and so does a value of the wrong type, which is
  // logged as well.
  EXPECT_EQ(world().loadMaterial("Materials/Glow"), r->sharedMaterial);
  EXPECT_EQ(world().loadMaterial("Materials/Missing"), nullptr);
  h.WriteContent("Materials/Bad.json", R"({"kind":"material","floats":{"_Cutoff":"high"}})");
  EXPECT_EQ(world().loadMaterial("Materials/Bad"), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Materials/Bad: bad material value"));
  EXPECT_EQ(crate->GetComponent<LineRendererComponent>()->positionCount(), 2);
  // The main camera sees layer 3 by default, then not after a toggle.
  countedStep();
  // The cylinder is one item and the line with its two points the other.
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 2);
  // Flips the bit for layer 3, which the default mask has set, so both items vanish at once.
  camera->cullingMask ^= 1 << 3;
  countedStep();
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 0);
  EXPECT_EQ(CameraComponent::main(), camera);
}

TEST_F(RenderWorldTest, CameraDrawsItsLayerIntoASharedRenderTexture) {
  install(DisplayMode::Headless);
  constexpr int kMapLayer = 11;
  h.WriteContent("Textures/Map.json", R"({"kind":"renderTexture","width":32,"height":32})");
  h.WriteContent("Test/MapCamera.json", R"({"kind":"template","root":{"name":"MapCamera",
      "transform":{"position":{"x":0,"y":10,"z":0},"euler":{"x":90,"y":0,"z":0}},
      "components":[{"type":"Camera","fields":{"orthographic":true,"orthographicSize":4,"clearFlags":2,
        "backgroundColor":{"r":0,"g":0,"b":0,"a":1},"cullingMask":2048,"targetTexture":"Textures/Map"}}]}})");
  // The template's culling mask 2048 is 1 << 11, the bit for kMapLayer, so the two must change
  // together.
  SceneObject* mapObject = Objects::Instantiate("Test/MapCamera");
  ASSERT_NE(mapObject, nullptr);
  std::shared_ptr<RenderTexture> map = world().loadRenderTexture("Textures/Map");
  ASSERT_NE(map, nullptr);
  // One path stands for one texture: the second load gives the same object, the camera draws into
  // it, and renderTexturePath leads back from it to the path.
  EXPECT_EQ(world().loadRenderTexture("Textures/Map"), map);
  EXPECT_EQ(world().renderTexturePath(map.get()), "Textures/Map");
  auto& mapCamera = *mapObject->GetComponent<CameraComponent>();
  EXPECT_EQ(mapCamera.camera().targetTexture, map);
  EXPECT_EQ(mapCamera.pixelWidth(), 32);

  // The main camera sees every layer except the map's. Each camera thus draws one of the two
  // boxes, and the frame's stats add both cameras up to 2.
  camera->cullingMask = ~(1 << kMapLayer);
  red.SetColor("_Color", {1, 0, 0, 1});
  Material green{FindShader("Quarnel/Unlit")};
  green.SetColor("_Color", {0, 1, 0, 1});
  box({0, 0, 0}, green, "Floor copy").object().SetLayer(kMapLayer);
  box({3, 0, 0}, red, "Crate");
  countedStep();
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 2) << "each camera draws only its own layers";
  if (!hasGl()) GTEST_SKIP() << "the layers were counted; the pictures need GL, which this machine lacks";
  // An orthographic size of 4 shows 8 units over 32 pixels, so 4 pixels to a unit with the origin
  // at 16. The crate at x = 3 would appear at 16 + 3 * 4 = 28 if this camera drew it.
  Image picture = CaptureTexture(*map);
  EXPECT_TRUE(ColorNear(PixelAt(picture, 16, 16), {0, 1, 0, 1}));
  EXPECT_TRUE(ColorNear(PixelAt(picture, 28, 16), {0, 0, 0, 1})) << "the crate is not on the map's layer";
  EXPECT_TRUE(ColorNear(pixelOf({0, 0.5f, 0}), kSky)) << "the main camera does not see the map's layer";
  EXPECT_TRUE(ColorNear(pixelOf({3, 0.5f, 0}), {1, 0, 0, 1}));
}

// The interface shows a camera's target as that camera drew it in the same frame: changes show at once,
// not a frame late, and what the screen shows is the target's own picture.
TEST_F(RenderWorldTest, TheInterfaceShowsWhatATargetCameraDrewThisFrame) {
  install(DisplayMode::Headless);
  if (!hasGl()) GTEST_SKIP() << "No GL context can be had here";
  constexpr int kMapLayer = 11;
  SceneObject& mapObject = Objects::Create("MapCamera");
  mapObject.transform().SetPosition({0, 10, 0});
  mapObject.transform().SetRotation(Quaternion::Euler(90, 0, 0));
  auto& mapCamera = mapObject.AddComponent<CameraComponent>();
  mapCamera.orthographic = true;
  mapCamera.orthographicSize = 4;
  mapCamera.clearFlags = static_cast<int>(ClearMode::SolidColor);
  mapCamera.backgroundColor = {0, 0, 0, 1};
  mapCamera.cullingMask = 1 << kMapLayer;
  mapCamera.depth = -1;
  // No texture is assigned here; the camera is given a size and hands out its own target through
  // targetTexture().
  mapCamera.targetWidth = mapCamera.targetHeight = 32;
  camera->cullingMask = ~(1 << kMapLayer);
  Material floor{FindShader("Quarnel/Unlit")};
  box({0, 0, 0}, floor, "Floor copy").object().SetLayer(kMapLayer);
  // Drawn at its own size into the bottom left corner, so a screen pixel there and the same pixel
  // of the target should agree. The overlay asks for the texture each time it paints.
  world().addOverlay(0, [&](Draw2D& d) { d.image({0, 0, 32, 32}, *mapCamera.targetTexture()); });
  // Each colour differs from the one before, so a picture one frame late would fail: in the second
  // round it would show green where blue is expected.
  const Color colours[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
  for (const Color& c : colours) {
    floor.SetColor("_Color", c);
    h.Step();
    EXPECT_TRUE(ColorNear(PixelAt(CaptureScreen(), 16, 16), c)) << c.r << "," << c.g << "," << c.b;
    // The floor box covers about pixels 14 to 18, so (2, 2) shows the map camera's clear colour
    // rather than kSky.
    EXPECT_TRUE(ColorNear(PixelAt(CaptureScreen(), 2, 2), {0, 0, 0, 1})) << "the map's own background";
    EXPECT_TRUE(ColorNear(PixelAt(CaptureTexture(*mapCamera.targetTexture()), 16, 16), c));
  }
}

TEST_F(RenderWorldTest, BadRenderTextureFilesAreRefusedWithAnError) {
  install(DisplayMode::None);
  // Each file breaks one rule: the kind is missing, a size is text, a size is zero, a size is too
  // large, or the top level is a list. All of them give null and the same message under their own
  // path.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"Textures/NoKind", R"({"width":32,"height":32})"},
      {"Textures/Text", R"({"kind":"renderTexture","width":"big","height":32})"},
      {"Textures/Zero", R"({"kind":"renderTexture","width":0,"height":32})"},
      {"Textures/Huge", R"({"kind":"renderTexture","width":32,"height":100000})"},
      {"Textures/List", R"([1, 2])"},
  };
  for (const auto& c : cases) {
    h.WriteContent(std::string(c.name) + ".json", c.text);
    EXPECT_EQ(world().loadRenderTexture(c.name), nullptr) << c.name;
    EXPECT_TRUE(h.Logged(LogType::Error, std::string(c.name) + ": not a render texture")) << c.name;
  }
  EXPECT_EQ(world().loadRenderTexture("Textures/Missing"), nullptr);
}

// What a renderer gathers is kept between frames, so each change must reach it: its own or a parent's move,
// another primitive or mesh, a mesh rebuilt in place, its filter destroyed and another added.
TEST_F(RenderWorldTest, GatheredItemsFollowEveryChangeOfPlacementAndMesh) {
  install(DisplayMode::None);
  SceneObject& parent = Objects::Create("Parent");
  MeshRenderer& r = box({1, 0, 0}, red);
  r.object().transform().SetParent(&parent.transform());
  auto built = std::make_shared<Mesh>();
  // Null unless exactly one item was gathered, so a renderer listed twice fails just like one that
  // is missing.
  const auto gathered = [&]() -> const DrawItem* {
    auto items = world().collectMeshItems();
    return items.size() == 1 ? &items[0] : nullptr;
  };
  struct Case {
    const char* change;
    std::function<void()> make;
    const Mesh* mesh;  // null: the shared primitive named then
    Vector3 centre, extents;
  };
  // The cases build on one another. The box moves to x = 2, the parent to z = 3, and the parent's
  // scale of 2 then doubles the local x, giving (4, 0, 3). The cylinder's extents of (0.5, 1, 0.5)
  // become (1, 2, 1) under the same scale.
  const Case cases[] = {
      {"as placed", [] {}, nullptr, {1, 0, 0}, {0.5f, 0.5f, 0.5f}},
      {"moved",
       [&] {
         r.object().transform().SetPosition({2, 0, 0});
       },
       nullptr,
       {2, 0, 0},
       {0.5f, 0.5f, 0.5f}},
      {"parent moved",
       [&] {
         parent.transform().SetPosition({0, 0, 3});
       },
       nullptr,
       {2, 0, 3},
       {0.5f, 0.5f, 0.5f}},
      {"parent scaled",
       [&] {
         parent.transform().SetLocalScale({2, 2, 2});
       },
       nullptr,
       {4, 0, 3},
       {1, 1, 1}},
      {"another primitive",
       [&] { r.GetComponent<MeshFilter>()->primitive = "Cylinder"; },
       nullptr,
       {4, 0, 3},
       {1, 2, 1}},
      {"a built mesh",
       [&] {
         // The triangle's own bounds are centred on (0.5, 0.5, 0). Doubled and moved by (4, 0, 3)
         // that gives (5, 1, 3), with extents (1, 1, 0).
         const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
         const uint32_t triangle[] = {0, 1, 2};
         built->setVertices(corners);
         built->setTriangles(triangle);
         built->recalculateBounds();
         r.GetComponent<MeshFilter>()->setMesh(built);
       },
       built.get(),
       {5, 1, 3},
       {1, 1, 0}},
      {"rebuilt in place",
       [&] {
         // The mesh keeps its address, so comparing pointers would not reveal this edit. The
         // corner at 3 widens x to 0 to 3: the centre becomes 4 + 2 * 1.5 = 7 and the extent 3.
         built->editVertices()[1] = {3, 0, 0};
         built->markChanged();
         built->recalculateBounds();
       },
       built.get(),
       {7, 1, 3},
       {3, 1, 0}},
  };
  for (const Case& c : cases) {
    c.make();
    const DrawItem* item = gathered();
    ASSERT_NE(item, nullptr) << c.change;
    // Primitives are looked up after the change, since the filter's shared mesh is another one
    // once its primitive has changed.
    const Mesh* expected = c.mesh ? c.mesh : r.GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(item->mesh, expected) << c.change;
    EXPECT_NEAR(Vector3::Distance(item->worldBounds.center, c.centre), 0, 1e-4f) << c.change;
    EXPECT_NEAR(Vector3::Distance(item->worldBounds.extents, c.extents), 0, 1e-4f) << c.change;
    // The fourth column of the model matrix holds the translation, which has to match the
    // transform's world position.
    const Vector3 placed{item->model[3].x, item->model[3].y, item->model[3].z};
    EXPECT_NEAR(Vector3::Distance(placed, r.object().transform().position()), 0, 1e-4f) << c.change;
  }

  // The filter goes: nothing to draw, and nothing left pointing at it; a new one draws again.
  Objects::Destroy(*r.GetComponent<MeshFilter>());
  // The frame lets the destruction go through before the items are gathered again.
  h.Step();
  EXPECT_EQ(gathered(), nullptr);
  r.object().AddComponent<MeshFilter>().primitive = "Box";
  const DrawItem* item = gathered();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->mesh, r.GetComponent<MeshFilter>()->sharedMesh());
  // The parent's scale of 2 still applies, so the unit box has extents of 1 instead of 0.5.
  EXPECT_NEAR(Vector3::Distance(item->worldBounds.extents, {1, 1, 1}), 0, 1e-4f);
}

// Without GL the frame's end walks no renderer and paints no interface; by hand it still culls and counts.
TEST_F(RenderWorldTest, WithoutGlTheFrameGathersAndPaintsNothing) {
  install(DisplayMode::None);
  for (int i = 0; i < 5; ++i) box({float(i) * 2 - 4, 0, 0}, red);
  int painted = 0;
  world().addOverlay(0, [&](Draw2D&) { ++painted; });
  // Uses plain steps, not countedStep, because that one would call drawFrame itself and hide what
  // the frame hooks leave out.
  h.Step(2);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(world().framesDrawn(), 0u);
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 0);
  world().drawFrame();
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 5);
  EXPECT_EQ(painted, 1);
}

// A minimised or hidden window draws and presents nothing, and draws again once it is shown.
TEST_F(RenderWorldTest, AWindowNotShownSkipsDrawing) {
  install(DisplayMode::Headless);
  if (!hasGl()) GTEST_SKIP() << "No GL context can be had here";
  box({0, 0, 0}, red);
  int painted = 0;
  world().addOverlay(0, [&](Draw2D&) { ++painted; });
  h.Step();
  EXPECT_EQ(world().framesDrawn(), 1u);
  EXPECT_EQ(world().lastFrameStats().itemsDrawn, 1);
  world().SetShown(false);
  // Three hidden frames leave both counters where they were, and showing the window adds a single
  // frame: the skipped ones are not made up for.
  h.Step(3);
  EXPECT_EQ(world().framesDrawn(), 1u);
  EXPECT_EQ(painted, 1);
  world().SetShown(true);
  h.Step();
  EXPECT_EQ(world().framesDrawn(), 2u);
  EXPECT_EQ(painted, 2);
}

// The application's window events say whether its window can be seen at all.
TEST(RenderWorldWindowEvents, AMinimisedOrHiddenWindowIsNotShownUntilItIsBack) {
  testing::EngineHarness files;  // only for its folders
  ApplicationOptions options;
  options.headless = true;
  options.contentDir = files.contentDir();
  options.dataDir = files.dataDir();
  Application app(options);
  // Ties the world to this application, so the window events handled below reach it.
  RenderWorld::InstallFor(app, {});
  const RenderWorld& world = RenderWorld::Of(app.engine());
  // The steps run in order on one application, so each starts from the state before it. Gaining
  // focus while minimised must not count as being shown, whereas restored, shown and maximised
  // each end the hidden state.
  const struct {
    Uint8 event;
    bool shown;
  } steps[] = {
      {SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_WINDOWEVENT_RESTORED, true},   {SDL_WINDOWEVENT_HIDDEN, false},
      {SDL_WINDOWEVENT_SHOWN, true},      {SDL_WINDOWEVENT_MINIMIZED, false},
      {SDL_WINDOWEVENT_MAXIMIZED, true},
  };
  for (const auto& step : steps) {
    // Zeroed first, so just the two fields set here carry meaning.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = step.event;
    app.HandleEvent(e);
    EXPECT_EQ(world.shown(), step.shown) << "after window event " << int(step.event);
    EXPECT_EQ(app.minimised(), !step.shown) << "after window event " << int(step.event);
  }
}

TEST_F(RenderWorldTest, EffectsFollowTheirObjects) {
  install(DisplayMode::None);
  SceneObject& fx = Objects::Create("Effect");
  // Kept inactive while it is put together, so the components wake at SetActive(true) with their
  // settings in place. With playOnAwake off, the Play call is what starts the systems.
  fx.SetActive(false);
  auto& root = fx.AddComponent<ParticleSystemComponent>();
  root.main.playOnAwake = false;
  SceneObject& sub = Objects::Create("Sub", &fx.transform());
  auto& child = sub.AddComponent<ParticleSystemComponent>();
  child.main.playOnAwake = false;
  root.main.rateOverTime = child.main.rateOverTime = 60;
  auto& trail = fx.AddComponent<TrailRendererComponent>();
  // Long enough that no point expires during the test, so the trail's count shows just what was
  // added.
  trail.time = 10;
  fx.SetActive(true);
  root.Play(true);  // reaches the child through the hierarchy
  EXPECT_TRUE(child.isPlaying());
  for (int i = 0; i < 10; ++i) {
    // A new position every frame gives the trail one point per step, ten in all.
    fx.transform().SetPosition({float(i), 0, 0});
    h.Step();
  }
  // The harness decides the length of a step, so just a lower bound is checked.
  EXPECT_GT(root.particleCount(), 5);
  EXPECT_GT(child.particleCount(), 5);
  EXPECT_EQ(trail.pointCount(), 10);
  trail.emitting = false;
  // The object moves on with emission off, and the trail must not gain an eleventh point.
  fx.transform().SetPosition({20, 0, 0});
  h.Step();
  EXPECT_EQ(trail.pointCount(), 10);
  trail.Clear();
  EXPECT_EQ(trail.pointCount(), 0);
  // Switching the object off stops and empties its systems.
  fx.SetActive(false);
  // Checked without another step: the particles are gone as soon as SetActive(false) returns, and
  // the child stops along with its parent object.
  EXPECT_EQ(root.particleCount(), 0);
  EXPECT_FALSE(child.isPlaying());
}

}  // namespace
}  // namespace quarnel::render::test
