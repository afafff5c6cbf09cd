#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"

namespace quarnel::render {
namespace {

TEST(Material, CopiesAreIndependentAndPropertiesReadBack) {
  Material shared(FindShader("Quarnel/Lit"));
  EXPECT_EQ(shared.GetColor("_Color"), Color::white());  // the shader's default
  Material own(shared);
  own.SetColor("_AddColorValue", {0.5f, 0.5f, 0.5f, 1});
  own.EnableKeyword("_ADDCOLOR");
  EXPECT_TRUE(own.IsKeywordEnabled("_ADDCOLOR"));
  EXPECT_FALSE(shared.IsKeywordEnabled("_ADDCOLOR"));
  EXPECT_EQ(own.GetColor(PropertyToID("_AddColorValue")), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(shared.GetColor("_AddColorValue"), (Color{0, 0, 0, 0}));
  own.DisableKeyword("_ADDCOLOR");
  EXPECT_FALSE(own.IsKeywordEnabled("_ADDCOLOR"));

  own.SetFloat("_AngleThreshold", -0.1f);
  own.SetVector("_BBoxMin", {1, 2, 3, 0});
  EXPECT_FLOAT_EQ(own.GetFloat("_AngleThreshold"), -0.1f);
  EXPECT_EQ(own.GetVector("_BBoxMin"), (Vector4{1, 2, 3, 0}));
}

TEST(Material, TextureScaleAndOffsetShareOneVector) {
  Material m(FindShader("Quarnel/Line"));
  m.SetTextureScale("_MainTex", {3, 1});
  m.SetTextureOffset("_MainTex", {0.25f, 0});
  EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{3, 1}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));
  EXPECT_EQ(m.GetVector("_MainTex_ST"), (Vector4{3, 1, 0.25f, 0}));
}

TEST(ShaderGlobals, KeywordsAndValues) {
  ShaderGlobals::Reset();
  EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("AMBIENTON"));
  ShaderGlobals::EnableKeyword("AMBIENTON");
  EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled(PropertyToID("AMBIENTON")));
  ShaderGlobals::DisableKeyword("AMBIENTON");
  EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("AMBIENTON"));
  EXPECT_EQ(ShaderGlobals::GetVector(PropertyToID("_GlobalOffset")), nullptr);
  ShaderGlobals::SetFloat("_GlobalOffset", 3);
  EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(PropertyToID("_GlobalOffset")), 3);
  ShaderGlobals::Reset();
}

// Draw-nothing mode: no GL anywhere, yet culling and batching are counted as if drawn.
TEST(DrawNothing, CountsWhatWouldBeDrawnAndRefusesASecondDevice) {
  GraphicsDevice device({DisplayMode::None, 320, 200});
  EXPECT_FALSE(device.hasGl());
  EXPECT_FALSE(GraphicsDevice::HasContext());
  EXPECT_THROW(GraphicsDevice({DisplayMode::None, 320, 200}), Error);
  Material a(FindShader("Quarnel/Lit")), b(FindShader("Quarnel/Lit"));
  Camera camera;
  camera.position = {0, 0, -10};
  EXPECT_EQ(camera.pixelWidth(), 320);
  std::vector<DrawItem> items;
  for (int i = 0; i < 6; ++i) {
    DrawItem item;
    item.mesh = &SharedPrimitive(PrimitiveType::Box);
    item.material = i % 2 ? &a : &b;
    item.model = TRS({i == 5 ? 500.0f : 0.0f, 0, 0}, Quaternion::identity(), Vector3::one());
    item.worldBounds = item.mesh->bounds().transformed(item.model);
    items.push_back(item);
  }
  Renderer renderer;
  renderer.render(camera, items);
  EXPECT_EQ(renderer.stats().itemsDrawn, 5);
  EXPECT_EQ(renderer.stats().itemsCulled, 1);
  EXPECT_EQ(renderer.stats().drawCalls, 2);  // one per material
}

TEST(ShaderLibrary, UnknownShaderIsAnError) {
  EXPECT_THROW(FindShader("Legacy/Diffuse"), Error);
}

TEST(LineRenderer, RibbonHasTwoVerticesPerPointInTheRightSpace) {
  LineRenderer line;
  Material lineMaterial(FindShader("Quarnel/Line"));
  line.sharedMaterial = &lineMaterial;
  line.setPositionCount(3);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {1, 0, 0});
  line.SetPosition(2, {2, 0, 0});
  line.SetPosition(7, {9, 9, 9});  // ignored
  line.startWidth = line.endWidth = 0.5f;
  std::vector<DrawItem> items;
  Matrix4 owner = TRS({0, 0, 10}, Quaternion::identity(), Vector3::one());
  line.appendDrawItem(owner, 4, {1, 10, 0}, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].layer, 4);
  EXPECT_EQ(items[0].mesh->vertexCount(), 6u);
  EXPECT_EQ(items[0].mesh->triangles().size(), 12u);
  // Seen from above, the ribbon spreads along z by half the width either side.
  EXPECT_NEAR(items[0].worldBounds.extents.z, 0.25f, 1e-4f);
  EXPECT_NEAR(items[0].worldBounds.center.z, 0.0f, 1e-4f);

  line.useWorldSpace = false;
  items.clear();
  line.appendDrawItem(owner, 4, {1, 10, 10}, items);
  EXPECT_NEAR(items[0].worldBounds.center.z, 10.0f, 1e-4f);
}

TEST(TrailRenderer, PointsExpireAfterTimeAndClear) {
  TrailRenderer trail;
  trail.time = 0.5f;
  for (int i = 0; i < 10; ++i) trail.update({float(i), 0, 0}, 0.1f);
  // Points live while their age is at most 0.5 s: this frame's and the five before it.
  EXPECT_EQ(trail.pointCount(), 6);
  trail.emitting = false;
  trail.update({10, 0, 0}, 0.1f);
  EXPECT_EQ(trail.pointCount(), 5);
  trail.time = 0;  // tweened to zero: nothing is left
  trail.update({10, 0, 0}, 0.016f);
  EXPECT_EQ(trail.pointCount(), 0);
  trail.emitting = true;
  trail.time = 1;
  trail.update({0, 0, 0}, 0.1f);
  trail.update({1, 0, 0}, 0.1f);
  trail.Clear();
  EXPECT_EQ(trail.pointCount(), 0);
}

TEST(ParticleSystem, EmissionPlayWithChildrenAndClear) {
  ParticleSystem root, child;
  root.children.push_back(&child);
  root.main.rateOverTime = child.main.rateOverTime = 50;
  root.main.startLifetime = 0.5f;
  Matrix4 at(1.0f);
  root.Play(true);
  EXPECT_TRUE(child.isPlaying());
  for (int i = 0; i < 10; ++i) {
    root.simulate(0.02f, at);
    child.simulate(0.02f, at);
  }
  EXPECT_EQ(root.particleCount(), 10);
  EXPECT_EQ(child.particleCount(), 10);
  root.emissionEnabled = false;
  for (int i = 0; i < 26; ++i) root.simulate(0.02f, at);
  EXPECT_EQ(root.particleCount(), 0);  // all lived their 0.5 s and none came after
  root.Clear(true);
  EXPECT_EQ(child.particleCount(), 0);
}

TEST(RichText, ColourTagsSplitRuns) {
  auto runs = ParseRichText("a<color=red>b</color>c<color=#00ff0080>d<color=nope>e");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_EQ(runs[3].text, "d<color=nope>e");  // an unknown colour stays text
  EXPECT_NEAR(runs[3].color.a, 128 / 255.0f, 1e-6f);
}

}  // namespace
}  // namespace quarnel::render
