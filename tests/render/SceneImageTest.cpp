#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/CubemapCapture.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/Gl.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "tests/render/HeadlessGl.h"
#include "tests/support/GoldenImage.h"

namespace quarnel::render::test {
using quarnel::testing::ImageProbe;
using quarnel::testing::MatchesGolden;

namespace {

const Color kBackground{0.1f, 0.1f, 0.2f, 1};
const Color kFloor{0.6f, 0.6f, 0.55f, 1};

class SceneImage : public HeadlessGl {
 protected:
  void SetUp() override {
    HeadlessGl::SetUp();
    ShaderGlobals::Reset();
    camera.position = {0, 8, -8};
    camera.rotation = Quaternion::LookRotation(Vector3{0, -8, 8});
    camera.clearFlags = ClearMode::SolidColor;
    camera.backgroundColor = kBackground;
    camera.fieldOfView = 50;
  }

  std::shared_ptr<Material> material(const char* shader, Color color) {
    auto m = std::make_shared<Material>(FindShader(shader));
    m->SetColor("_Color", color);
    materials.push_back(m);
    return m;
  }

  void add(PrimitiveType type, const Material& m, Vector3 pos, Vector3 scale = Vector3::one(),
           int layer = 0) {
    DrawItem item;
    item.mesh = &SharedPrimitive(type);
    item.material = &m;
    item.model = TRS(pos, Quaternion::identity(), scale);
    item.layer = layer;
    item.worldBounds = item.mesh->bounds().transformed(item.model);
    items.push_back(item);
  }

  Image draw() {
    renderer.render(camera, items);
    return CaptureScreen();
  }

  // The square of pixels `half` around where a world point lands on the screen.
  quarnel::testing::PixelBox around(Vector3 world, int half) const {
    return quarnel::testing::AroundPoint(camera, world, half);
  }

  Color at(const Image& img, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return PixelAt(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }

  Camera camera;
  Renderer renderer;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<DrawItem> items;
};

TEST_F(SceneImage, LitPrimitivesFollowTheLightAndAmbient) {
  ShaderGlobals::SetColor("AmbientColor", {0.3f, 0.3f, 0.3f, 1});
  ShaderGlobals::SetColor("_FloorColor", kFloor);
  ShaderGlobals::SetVector("_CustomMainLightDir", {0, -1, 0, 0});
  ShaderGlobals::EnableKeyword("AMBIENTON");
  auto floor = material("Quarnel/Floor", Color::white());
  auto red = material("Quarnel/Lit", {1, 0, 0, 1});
  auto blue = material("Quarnel/Lit", {0, 0, 1, 1});
  add(PrimitiveType::Plane, *floor, {0, 0, 0});
  add(PrimitiveType::Box, *red, {-2, 0.5f, 0});
  add(PrimitiveType::Sphere, *blue, {0, 0.5f, 0});
  add(PrimitiveType::Capsule, *red, {2, 1, 0});
  add(PrimitiveType::Cylinder, *blue, {0, 1, 3});
  Image img = draw();

  // Light straight down: the box top gets ambient + full light, its front face only ambient.
  Color top = at(img, {-2, 1.0f, 0.1f});
  Color front = at(img, {-2, 0.3f, -0.5f});
  EXPECT_TRUE(ColorNear(top, {1.0f, 0, 0, 1}, 0.05f));
  EXPECT_TRUE(ColorNear(front, {0.3f, 0, 0, 1}, 0.05f));
  // Empty floor: floor colour x lighting, a touch darker on every other cell.
  Color ground = at(img, {-3.5f, 0, 3.5f});
  EXPECT_NEAR(ground.r, 0.6f, 0.05f);
  EXPECT_LT(ground.b, ground.r);
  // Each object stands out from the floor and keeps its shading; the floor fills the room's middle.
  EXPECT_TRUE(MatchesGolden(img, Golden("lit_primitives"),
                            {ImageProbe::Shows("the floor", around({0, 0, -2}, 6), 0.9f, kBackground),
                             ImageProbe::Exact("a floor cell", around({-3.5f, 0, 3.5f}, 1)),
                             ImageProbe::Shows("the box", around({-2, 0.5f, -0.5f}, 2), 0.9f, kFloor),
                             ImageProbe::Exact("the box's lit top", around({-2, 1.0f, 0.1f}, 1)),
                             ImageProbe::Exact("the box's front face", around({-2, 0.3f, -0.5f}, 1)),
                             ImageProbe::Shows("the sphere", around({0, 0.5f, -0.45f}, 1), 0.9f, kFloor),
                             ImageProbe::Exact("the sphere", around({0, 0.5f, -0.45f}, 1)),
                             ImageProbe::Shows("the capsule", around({2, 1, -0.45f}, 1), 0.9f, kFloor),
                             ImageProbe::Exact("the capsule", around({2, 1, -0.45f}, 1)),
                             ImageProbe::Shows("the cylinder", around({0, 1, 2.5f}, 1), 0.9f, kFloor),
                             ImageProbe::Exact("the cylinder", around({0, 1, 2.5f}, 1))}));

  // Without the global keyword the ambient term falls back to our constant.
  ShaderGlobals::DisableKeyword("AMBIENTON");
  Color dimFront = at(draw(), {-2, 0.3f, -0.5f});
  EXPECT_NEAR(dimFront.r, 0.4f, 0.05f);

  // The console's depth view turns lit surfaces grey by distance.
  ShaderGlobals::EnableKeyword("DEBUGDEPTH");
  Color depth = at(draw(), {-2, 0.3f, -0.5f});
  EXPECT_NEAR(depth.r, depth.b, 0.01f);
  EXPECT_GT(depth.r, 0.1f);
}

TEST_F(SceneImage, CullingMaskHidesLayersAndTogglesBack) {
  auto green = material("Quarnel/Unlit", {0, 1, 0, 1});
  add(PrimitiveType::Box, *green, {-1.5f, 0.5f, 0}, Vector3::one(), 0);
  add(PrimitiveType::Box, *green, {1.5f, 0.5f, 0}, Vector3::one(), 3);
  camera.cullingMask = ~(1u << 3);
  Image img = draw();
  EXPECT_TRUE(ColorNear(at(img, {-1.5f, 1, 0}), {0, 1, 0, 1}));
  EXPECT_TRUE(ColorNear(at(img, {1.5f, 1, 0}), kBackground));
  EXPECT_TRUE(MatchesGolden(img, Golden("culling_mask"),
                            {ImageProbe::Shows("the shown box", around({-1.5f, 1, 0}, 2), 0.9f, kBackground),
                             ImageProbe::Exact("the shown box", around({-1.5f, 1, 0}, 2)),
                             ImageProbe::Exact("where the hidden box is", around({1.5f, 1, 0}, 4))}));

  camera.cullingMask ^= 1u << 3;
  EXPECT_TRUE(ColorNear(at(draw(), {1.5f, 1, 0}), {0, 1, 0, 1}));
}

TEST_F(SceneImage, RenderTextureIsShownByTheInterface) {
  auto yellow = material("Quarnel/Unlit", {1, 1, 0, 1});
  add(PrimitiveType::Box, *yellow, {0, 0, 0}, {4, 4, 4});
  Camera minimap;
  minimap.orthographic = true;
  minimap.orthographicSize = 4;
  minimap.position = {0, 10, 0};
  minimap.rotation = Quaternion::Euler(90, 0, 0);
  minimap.clearFlags = ClearMode::SolidColor;
  minimap.backgroundColor = {0, 0, 0, 1};
  minimap.targetTexture = std::make_shared<RenderTexture>(32, 32);
  renderer.render(minimap, items);
  Image target = CaptureTexture(*minimap.targetTexture);
  EXPECT_TRUE(ColorNear(PixelAt(target, 16, 16), {1, 1, 0, 1}));
  EXPECT_TRUE(ColorNear(PixelAt(target, 1, 1), {0, 0, 0, 1}));

  // The main camera sees nothing; the HUD shows the minimap in a corner.
  items.clear();
  draw();
  Draw2D ui;
  ui.begin(kWidth, kHeight);
  ui.image({10, 10, 40, 40}, *minimap.targetTexture);
  ui.flush();
  Image screen = CaptureScreen();
  EXPECT_TRUE(ColorNear(PixelAt(screen, 30, 30), {1, 1, 0, 1}));
  EXPECT_TRUE(ColorNear(PixelAt(screen, 80, 80), kBackground));
  EXPECT_TRUE(
      MatchesGolden(screen, Golden("render_to_texture"),
                    {ImageProbe::Shows("the minimap's box", ScreenBox(24, 24, 12, 12), 0.9f, kBackground),
                     ImageProbe::Exact("the minimap", ScreenBox(10, 10, 40, 40))}));
}

TEST_F(SceneImage, RendererCopyKeepsKeywordsToItself) {
  auto shared = material("Quarnel/Lit", {0.2f, 0.2f, 0.2f, 1});
  Material own(*shared);
  own.EnableKeyword("_ADDCOLOR");
  own.SetColor("_AddColorValue", Color::white());
  add(PrimitiveType::Box, *shared, {-1.5f, 0.5f, 0});
  add(PrimitiveType::Box, own, {1.5f, 0.5f, 0});
  Image img = draw();
  EXPECT_TRUE(ColorNear(at(img, {1.5f, 1, 0}), Color::white()));
  EXPECT_LT(at(img, {-1.5f, 1, 0}).r, 0.5f);
}

TEST_F(SceneImage, TextIsDrawnWithClippingAndOrder) {
  draw();
  TextLabel label;
  label.setFont(Font::Default(20));
  label.setText("Волна 3/10");
  Draw2D ui;
  ui.begin(kWidth, kHeight);
  ui.rect({0, 60, kWidth, 60}, {0.2f, 0.4f, 0.2f, 1});
  ui.text(label, {8, 80}, Color::white());
  // Clipped: only the lower half of this red bar shows.
  ui.pushClip({0, 0, kWidth, 20});
  ui.rect({0, 10, kWidth, 20}, {1, 0, 0, 1});
  ui.popClip();
  ui.flush();
  Image img = CaptureScreen();
  EXPECT_TRUE(ColorNear(PixelAt(img, 150, 15), {1, 0, 0, 1}));
  EXPECT_TRUE(ColorNear(PixelAt(img, 150, 25), kBackground));
  // Some pixels of the text are white on the green band.
  int white = 0;
  Vector2 size = label.size();
  for (int y = 80; y < 80 + static_cast<int>(size.y); ++y)
    for (int x = 8; x < 8 + static_cast<int>(size.x); ++x)
      if (PixelAt(img, x, y).r > 0.9f) ++white;
  EXPECT_GT(white, 40);
  const int textWidth = static_cast<int>(size.x), textHeight = static_cast<int>(size.y);
  EXPECT_TRUE(MatchesGolden(img, Golden("text"),
                            {ImageProbe::Shows("the label", ScreenBox(8, 80, textWidth, textHeight), 0.05f),
                             ImageProbe::Exact("the label", ScreenBox(8, 80, textWidth, textHeight)),
                             ImageProbe::Exact("the clipped bar's edge", ScreenBox(0, 16, kWidth, 8))}));
}

TEST_F(SceneImage, LineTextureSlidesWithItsOffset) {
  // Red on the left half of the texture, blue on the right.
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA8, pixels, false);
  auto lineMaterial = material("Quarnel/Line", Color::white());
  lineMaterial->SetTexture("_MainTex", texture);
  LineRenderer line;
  line.sharedMaterial = lineMaterial.get();
  line.startWidth = line.endWidth = 0.6f;
  const Vector3 points[] = {{-3, 0.5f, 0}, {3, 0.5f, 0}};
  line.SetPositions(points);
  line.appendDrawItem(Matrix4(1.0f), 0, camera.position, items);
  Image img = draw();
  EXPECT_TRUE(ColorNear(at(img, {-1.5f, 0.5f, 0}), {1, 0, 0, 1}));
  EXPECT_TRUE(ColorNear(at(img, {1.5f, 0.5f, 0}), {0, 0, 1, 1}));
  EXPECT_TRUE(ColorNear(at(img, {0, 0.5f, 1.5f}), kBackground));
  EXPECT_TRUE(MatchesGolden(img, Golden("lines"),
                            {ImageProbe::Shows("the line", around({0, 0.5f, 0}, 3), 0.2f, kBackground),
                             ImageProbe::Exact("the red half", around({-1.5f, 0.5f, 0}, 1)),
                             ImageProbe::Exact("the blue half", around({1.5f, 0.5f, 0}, 1))}));

  // Editing the shared material moves every line that uses it.
  lineMaterial->SetTextureOffset("_MainTex", {0.5f, 0});
  Image shifted = draw();
  EXPECT_TRUE(ColorNear(at(shifted, {-1.5f, 0.5f, 0}), {0, 0, 1, 1}));
}

// Lines and trails of a pass are drawn from one stream of their vertices: each from its own part of it, with
// its own material, also after the pass before them streamed a different number of points.
TEST_F(SceneImage, LinesAndTrailsDrawEachFromItsPartOfTheStream) {
  auto red = material("Quarnel/Unlit", {1, 0, 0, 1});
  auto green = material("Quarnel/Unlit", {0, 1, 0, 1});
  auto blue = material("Quarnel/Unlit", {0, 0, 1, 1});
  LineRenderer near, far;
  near.sharedMaterial = red.get();
  far.sharedMaterial = green.get();
  near.startWidth = near.endWidth = far.startWidth = far.endWidth = 0.5f;
  TrailRenderer trail;
  trail.sharedMaterial = blue.get();
  trail.time = 10;
  trail.startWidth = trail.endWidth = 0.5f;
  trail.endColor = trail.startColor;
  for (int points : {2, 5, 3}) {
    std::vector<Vector3> left, right;
    trail.Clear();
    for (int i = 0; i < points; ++i) {
      const float z = -2 + 4.0f * static_cast<float>(i) / static_cast<float>(points - 1);
      left.push_back({-2, 0.5f, z});
      right.push_back({2, 0.5f, z});
      trail.update({0, 0.5f, z}, 0.01f);
    }
    near.SetPositions(left);
    far.SetPositions(right);
    items.clear();
    near.appendDrawItem(Matrix4(1.0f), 0, camera.position, items);
    trail.appendDrawItem(0, camera.position, items);
    far.appendDrawItem(Matrix4(1.0f), 0, camera.position, items);
    const Image img = draw();
    for (float z : {-1.5f, 0.0f, 1.5f}) {
      EXPECT_TRUE(ColorNear(at(img, {-2, 0.5f, z}), {1, 0, 0, 1})) << points << " points, z " << z;
      EXPECT_TRUE(ColorNear(at(img, {0, 0.5f, z}), {0, 0, 1, 1})) << points << " points, z " << z;
      EXPECT_TRUE(ColorNear(at(img, {2, 0.5f, z}), {0, 1, 0, 1})) << points << " points, z " << z;
      EXPECT_TRUE(ColorNear(at(img, {-1, 0.5f, z}), kBackground)) << points << " points, z " << z;
    }
  }
}

TEST_F(SceneImage, FloorDarkensWhereTheRoomCaptureSeesSomethingCloser) {
  auto floor = material("Quarnel/Floor", Color::white());
  auto wall = material("Quarnel/Unlit", {0.2f, 0.2f, 0.2f, 1});
  add(PrimitiveType::Plane, *floor, {0, 0, 0});
  add(PrimitiveType::Box, *wall, {2, 1.5f, 0}, {1, 3, 1});
  auto cube = std::make_shared<CubemapTexture>(64);
  const Vector3 capturePoint{0, 3.5f, 0};
  CaptureCubemap(renderer, *cube, capturePoint, 6, ~0u, items);
  floor->SetTexture("_Cube", cube);
  floor->SetVector("_ShadowsCubeMapPos", {capturePoint.x, capturePoint.y, capturePoint.z, 0});
  floor->SetVector("_BBoxMin", {-5, 0, -5, 0});
  floor->SetVector("_BBoxMax", {5, 7, 5, 0});
  camera.position = {0, 12, -0.01f};
  camera.rotation = Quaternion::Euler(90, 0, 0);
  Image img = draw();
  float behind = at(img, {4, 0, 0}).r, open = at(img, {-4, 0, 0}).r, aside = at(img, {0, 0, 4}).r;
  EXPECT_LT(behind, open * 0.8f);
  EXPECT_NEAR(open, aside, 0.08f);
  // Beyond the capture's reach nothing counts as closer.
  EXPECT_NEAR(at(img, {-4.9f, 0, -4.9f}).r, open, 0.08f);
}

// Spheres and cylinders small on screen are drawn with their stand-ins (the sphere's a cap turned to the
// camera), covering the pixels the full shape would within its outline's last pixel, from the side and from
// above; near ones, unevenly scaled spheres and meshes of their own keep every triangle.
TEST_F(SceneImage, SmallShapesDrawAsTheirStandInWithTheSameOutline) {
  auto white = material("Quarnel/Unlit", Color::white());
  struct Shape {
    PrimitiveType type;
    Vector3 scale;    // times the diameter
    bool seenEdgeOn;  // a coin edge on is a line a pixel or two high, whose pixels say nothing
  };
  struct Case {
    Shape shape;
    float diameter;
    bool standIn;
  };
  const Shape sphere{PrimitiveType::Sphere, Vector3::one(), true},
      egg{PrimitiveType::Sphere, {1, 1.5f, 1}, true}, coin{PrimitiveType::Cylinder, {1, 0.12f, 1}, false};
  // 160x120 at 50 degrees: a unit sphere at 10 is about 13 pixels across.
  const Case cases[] = {{sphere, 0.5f, true},  {sphere, 1.0f, true}, {sphere, 3.0f, true},
                        {sphere, 4.0f, false}, {egg, 1.0f, false},   {coin, 0.5f, true},
                        {coin, 1.0f, true},    {coin, 3.0f, false}};
  const auto covered = [&](const Shape& shape, const Mesh& mesh, float diameter) {
    items.clear();
    add(shape.type, *white, {0, 0, 0}, shape.scale * diameter);
    items.back().mesh = &mesh;
    renderer.resetStats();
    const Image img = draw();
    int lit = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4) lit += img.pixels[i] > 128;
    return std::pair{lit, renderer.stats().trianglesDrawn};
  };
  for (const bool edgeOn : {true, false}) {
    const Quaternion view = edgeOn ? Quaternion::identity() : Quaternion::Euler(55, 30, 0);
    camera.rotation = view;
    camera.position = view * Vector3{0, 0, -10};
    for (const Case& c : cases) {
      if (edgeOn && !c.shape.seenEdgeOn) continue;
      const Mesh& shared = SharedPrimitive(c.shape.type);
      const StandIn* standIn = SmallStandIn(shared, 1);
      ASSERT_NE(standIn, nullptr);
      EXPECT_EQ(SmallStandIn(*standIn->mesh, 1), nullptr);
      const std::unique_ptr<Mesh> own = CreatePrimitive(c.shape.type);
      EXPECT_EQ(SmallStandIn(*own, 1), nullptr);
      const long full = static_cast<long>(shared.triangles().size() / 3);
      const auto [lit, triangles] = covered(c.shape, shared, c.diameter);
      if (c.standIn)
        EXPECT_LT(triangles, full) << "diameter " << c.diameter;
      else
        EXPECT_EQ(triangles, full) << "diameter " << c.diameter;
      const auto [litOwn, trianglesOwn] = covered(c.shape, *own, c.diameter);
      EXPECT_EQ(trianglesOwn, full);
      EXPECT_GT(lit, 0);
      EXPECT_NEAR(lit, litOwn, 2 + litOwn / 20)
          << "type " << static_cast<int>(c.shape.type) << " diameter " << c.diameter << " edge on " << edgeOn;
    }
  }
}

// Small spheres of a shader that cuts points round are drawn as one point each, all in one draw: each at
// its own place in its own tint, hidden by what stands in front. A lit one keeps its cap.
TEST_F(SceneImage, SmallUnlitSpheresDrawAsRoundPointsInOneDraw) {
  auto white = material("Quarnel/Unlit", Color::white());
  auto wall = material("Quarnel/Unlit", {0, 1, 0, 1});
  camera.position = {0, 0, -10};
  camera.rotation = Quaternion::identity();
  const Color tints[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
  for (int i = 0; i < 5; ++i) {
    add(PrimitiveType::Sphere, *white, {-4.0f + 2.0f * static_cast<float>(i), 1.5f, 0},
        Vector3::one() * 0.6f);
    items.back().tint = tints[i];
  }
  add(PrimitiveType::Sphere, *white, {0, -1.5f, 2}, Vector3::one() * 0.6f);
  add(PrimitiveType::Box, *wall, {0, -1.5f, 0}, {2, 2, 0.2f});
  renderer.resetStats();
  const Image img = draw();
  EXPECT_EQ(renderer.stats().drawCalls, 2);
  EXPECT_EQ(renderer.stats().trianglesDrawn, 12);  // the wall's alone
  EXPECT_EQ(renderer.stats().verticesDrawn, 6 + 24);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(ColorNear(at(img, {-4.0f + 2.0f * static_cast<float>(i), 1.5f, 0}), tints[i])) << i;
  EXPECT_TRUE(ColorNear(at(img, {0, -1.5f, 2}), {0, 1, 0, 1}));

  // One whose centre lies just beyond the left edge still shows its part within it.
  items.clear();
  const Vector3 beyond = camera.ScreenToWorldPoint({-2, HeadlessGl::kHeight * 0.5f, 10});
  add(PrimitiveType::Sphere, *white, beyond, Vector3::one() * 0.6f);
  const Image edge = draw();
  EXPECT_TRUE(ColorNear(PixelAt(edge, 0, HeadlessGl::kHeight / 2), Color::white()));

  items.clear();
  auto lit = material("Quarnel/Lit", Color::white());
  add(PrimitiveType::Sphere, *lit, {0, 0, 0}, Vector3::one() * 0.6f);
  renderer.resetStats();
  draw();
  EXPECT_EQ(renderer.stats().trianglesDrawn,
            static_cast<long>(
                SmallStandIn(SharedPrimitive(PrimitiveType::Sphere), 1)->mesh->triangles().size() / 3));
}

// Opaque items are drawn front to back, batches and the instances in them alike, so that what lies behind
// fails the depth test instead of being shaded and then covered: every pixel passes it once.
TEST_F(SceneImage, OpaqueItemsDrawFrontToBack) {
  auto red = material("Quarnel/Lit", {1, 0, 0, 1});
  auto green = material("Quarnel/Lit", {0, 1, 0, 1});
  camera.position = {0, 0, -10};
  camera.rotation = Quaternion::identity();
  struct Case {
    const Material *nearest, *middle, *farthest;
  };
  const Case cases[] = {{red.get(), green.get(), green.get()},
                        {green.get(), red.get(), red.get()},
                        {red.get(), red.get(), green.get()},
                        {green.get(), green.get(), red.get()}};
  GLuint query = 0;
  glGenQueries(1, &query);
  for (const Case& c : cases) {
    items.clear();
    // Each farther box is wider, so that it shows around the nearer ones.
    add(PrimitiveType::Box, *c.farthest, {0, 0, 4}, {4, 4, 1});
    add(PrimitiveType::Box, *c.nearest, {0, 0, 0}, {1, 1, 1});
    add(PrimitiveType::Box, *c.middle, {0, 0, 2}, {2, 2, 1});
    glBeginQuery(GL_SAMPLES_PASSED, query);
    const Image img = draw();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint passed = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
    GLuint covered = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) covered += !ColorNear(PixelAt(img, x, y), kBackground);
    EXPECT_GT(covered, 0u);
    EXPECT_EQ(passed, covered) << "nearest " << (c.nearest == red.get() ? "red" : "green") << ", farthest "
                               << (c.farthest == red.get() ? "red" : "green");
  }
  glDeleteQueries(1, &query);
}

// Materials told apart by their colour alone draw as one instanced batch, their colours passed with each
// instance: the picture is the one drawn with the colour set as a uniform, material by material, opaque
// and blended, textured, tinted or not.
TEST_F(SceneImage, ColoursPassedPerInstanceDrawAsWithTheColourUniform) {
  const auto checker = std::make_shared<Texture2D>(
      2, 2, TextureFormat::RGBA8,
      std::vector<uint8_t>{255, 255, 255, 255, 90, 160, 200, 255, 200, 120, 60, 255, 255, 255, 255, 255}
          .data());
  const Color colours[] = {{0.9f, 0.2f, 0.1f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.3f, 0.4f, 0.95f, 1}};
  // The same shaders with the colour as a uniform: their materials batch only when all values agree.
  std::vector<std::unique_ptr<Shader>> uniformShaders;
  std::vector<DrawItem> uniformItems;
  const auto place = [&](const char* shaderName, Color colour, bool textured, PrimitiveType type, Vector3 at,
                         Vector3 scale, Color tint) {
    const Shader& shader = FindShader(shaderName);
    ASSERT_TRUE(shader.desc().colorPerInstance) << shaderName;
    auto m = material(shaderName, colour);
    if (uniformShaders.empty() || uniformShaders.back()->name() != shader.name()) {
      ShaderDesc desc = shader.desc();
      desc.colorPerInstance = false;
      uniformShaders.push_back(std::make_unique<Shader>(std::move(desc)));
    }
    auto u = std::make_shared<Material>(*uniformShaders.back());
    u->SetColor("_Color", colour);
    materials.push_back(u);
    for (Material* each : {m.get(), u.get()})
      if (textured) each->SetTexture("_MainTex", checker);
    add(type, *m, at, scale);
    items.back().tint = tint;
    uniformItems.push_back(items.back());
    uniformItems.back().material = u.get();
  };
  struct Row {
    const char* shader;
    PrimitiveType type;
    float z;
  };
  for (const Row& row :
       {Row{"Quarnel/Lit", PrimitiveType::Box, 1.5f}, Row{"Quarnel/Unlit", PrimitiveType::Box, 0},
        Row{"Quarnel/Floor", PrimitiveType::Quad, -1.5f}})
    for (int i = 0; i < 6; ++i)
      place(row.shader, colours[i % 3], i >= 3, row.type, {static_cast<float>(i) - 2.5f, 0.4f, row.z},
            Vector3::one() * 0.7f, i == 4 ? Color{1, 0.5f, 0.25f, 1} : Color::white());
  // Blended on top, overlapping one another.
  for (int i = 0; i < 3; ++i)
    place("Quarnel/Transparent", {colours[i].r, colours[i].g, colours[i].b, 0.5f}, false, PrimitiveType::Box,
          {static_cast<float>(i) * 0.6f - 0.6f, 1.2f, static_cast<float>(i) * 0.5f}, {1.2f, 0.3f, 1.2f},
          Color::white());

  const Image perInstance = draw();
  const int batches = renderer.stats().drawCalls;
  renderer.resetStats();
  renderer.render(camera, uniformItems);
  const Image uniform = CaptureScreen();
  EXPECT_LT(batches, renderer.stats().drawCalls) << "the colours should not split the batches";
  ASSERT_EQ(uniform.pixels.size(), perInstance.pixels.size());
  int differing = 0;
  for (size_t i = 0; i < uniform.pixels.size(); i += 4)
    differing += !std::equal(&uniform.pixels[i], &uniform.pixels[i] + 4, &perInstance.pixels[i]);
  EXPECT_EQ(differing, 0) << "pixels that differ between the colours passed per instance and as uniforms";
}

// The sky colours only what nothing opaque covers, drawn before or after the scene's opaque items, and
// stays under what the background queue draws.
TEST_F(SceneImage, SkyStaysBehindOpaqueItemsAndUnderTheBackgroundQueue) {
  auto sky = material("Quarnel/Sky", Color::white());
  sky->SetColor("_TopColor", {0, 0, 1, 1});
  sky->SetColor("_BottomColor", {0, 0, 1, 1});
  RenderSettings::skybox = sky;
  camera.clearFlags = ClearMode::Skybox;
  auto green = material("Quarnel/Unlit", {0, 1, 0, 1});
  auto backdrop = material("Quarnel/Transparent", {1, 0, 0, 1});
  backdrop->renderQueue = kQueueBackground;
  add(PrimitiveType::Box, *green, {0, 0, 0}, {2, 2, 2});
  Image img = draw();
  EXPECT_TRUE(ColorNear(at(img, {0, 1, 0}), {0, 1, 0, 1})) << "the box over the sky";
  EXPECT_TRUE(ColorNear(PixelAt(img, 2, 2), {0, 0, 1, 1})) << "the sky around it";

  // A backdrop of the background queue, far behind the box, lies over the sky and under the box.
  add(PrimitiveType::Quad, *backdrop, {});
  items.back().model =
      TRS(camera.position + camera.rotation * Vector3{0, 0, 30}, camera.rotation, {200, 200, 1});
  items.back().worldBounds = items.back().mesh->bounds().transformed(items.back().model);
  img = draw();
  RenderSettings::skybox.reset();
  EXPECT_TRUE(ColorNear(at(img, {0, 1, 0}), {0, 1, 0, 1}));
  EXPECT_TRUE(ColorNear(PixelAt(img, 2, 2), {1, 0, 0, 1}));
}

TEST_F(SceneImage, SkyGradientBehindAndAdditiveParticlesOnTop) {
  auto sky = material("Quarnel/Sky", Color::white());
  sky->SetColor("_TopColor", {0, 0, 1, 1});
  sky->SetColor("_BottomColor", {1, 0, 0, 1});
  RenderSettings::skybox = sky;
  camera.clearFlags = ClearMode::Skybox;
  ParticleSystem sparks;
  sparks.sharedMaterial = material("Quarnel/ParticlesAdditive", {0, 0.5f, 0, 1}).get();
  sparks.main.startSpeed = 0;
  sparks.main.shapeRadius = 0;
  sparks.main.startSize = 2;
  sparks.main.burst = 2;
  sparks.main.rateOverTime = 0;
  sparks.Play();
  sparks.simulate(0.01f, Matrix4(1.0f));
  sparks.appendDrawItems(0, camera.rotation, items);
  ASSERT_EQ(items.size(), 2u);
  Image img = draw();
  RenderSettings::skybox.reset();
  Color top = PixelAt(img, 5, kHeight - 2), bottom = PixelAt(img, 5, 1);
  EXPECT_GT(top.b, 0.9f);
  EXPECT_GT(bottom.r, 0.9f);
  // Two overlapping additive particles at the centre: the sky plus twice their green.
  Color centre = at(img, {0, 0, 0});
  EXPECT_NEAR(centre.g, 1.0f, 0.05f);
  EXPECT_NEAR(centre.r + centre.b, 1.0f, 0.08f);
}

}  // namespace
}  // namespace quarnel::render::test
