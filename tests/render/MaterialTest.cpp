/*
 * Exercises the drawing layer through numbers rather than pictures: values are set on materials,
 * lines, trails, particles and rich text, then read back as counts, bounds and colours. Most tests
 * own what they use, but two things reach further: ShaderGlobals is static, so its test resets it
 * on both sides, and one GraphicsDevice refuses another while it lives. The batching tests belong
 * together: the draw-nothing test counts draw calls, and the look comparison pins down which
 * material changes may split or join them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace quarnel::render {
namespace {

// A copy takes over the source's values and then goes its own way: the keyword and colour set on
// the copy must not show on the source. Reading by name and by PropertyToID must reach the same
// value.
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

// Scale fills x and y of "_MainTex_ST" and offset fills z and w, so each setter has to leave the
// other half alone. Scale (3, 1) followed by offset (0.25, 0) reads back as (3, 1, 0.25, 0).
TEST(Material, TextureScaleAndOffsetShareOneVector) {
  Material m(FindShader("Quarnel/Line"));
  m.SetTextureScale("_MainTex", {3, 1});
  m.SetTextureOffset("_MainTex", {0.25f, 0});
  EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{3, 1}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));
  EXPECT_EQ(m.GetVector("_MainTex_ST"), (Vector4{3, 1, 0.25f, 0}));
}

TEST(ShaderGlobals, KeywordsAndValues) {
  // Globals outlive a single test, so whatever ran earlier is cleared here, and the reset at the
  // end keeps "_GlobalOffset" from leaking into later tests.
  ShaderGlobals::Reset();
  EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("AMBIENTON"));
  ShaderGlobals::EnableKeyword("AMBIENTON");
  EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled(PropertyToID("AMBIENTON")));
  ShaderGlobals::DisableKeyword("AMBIENTON");
  EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("AMBIENTON"));
  // A global that was not set comes back as a null pointer, so callers of GetVector have to check
  // before reading through it.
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
  // The first device is still alive here, which is what makes the second one throw, even though
  // neither holds a GL context.
  EXPECT_THROW(GraphicsDevice({DisplayMode::None, 320, 200}), Error);
  Material a(FindShader("Quarnel/Lit")), b(FindShader("Quarnel/Lit")), green(FindShader("Quarnel/Lit"));
  b.SetColor("_AddColorValue", {0, 1, 0, 1});
  green.SetColor("_Color", {0, 1, 0, 1});
  Camera camera;
  camera.position = {0, 0, -10};
  EXPECT_EQ(camera.pixelWidth(), 320);
  std::vector<DrawItem> items;
  for (int i = 0; i < 6; ++i) {
    DrawItem item;
    item.mesh = &SharedPrimitive(PrimitiveType::Box);
    // Odd items take a, item 2 takes green and items 0 and 4 take b. Item 5 sits at x = 500,
    // outside the view, and is culled. Of the five left, 1, 2 and 3 differ in "_Color" alone and
    // share a draw call, while 0 and 4 form the second through "_AddColorValue".
    item.material = i % 2 ? &a : i == 2 ? &green : &b;
    item.model = TRS({i == 5 ? 500.0f : 0.0f, 0, 0}, Quaternion::identity(), Vector3::one());
    item.worldBounds = item.mesh->bounds().transformed(item.model);
    items.push_back(item);
  }
  Renderer renderer;
  renderer.render(camera, items);
  EXPECT_EQ(renderer.stats().itemsDrawn, 5);
  EXPECT_EQ(renderer.stats().itemsCulled, 1);
  EXPECT_EQ(renderer.stats().drawCalls, 2);  // one per look; the colour goes with each instance
  const Mesh& box = SharedPrimitive(PrimitiveType::Box);
  EXPECT_EQ(renderer.stats().trianglesDrawn, static_cast<long>(5 * box.triangles().size() / 3));
  EXPECT_EQ(renderer.stats().verticesDrawn, static_cast<long>(5 * box.vertexCount()));
}

// Materials that draw alike batch together, whoever owns them; any difference in what reaches the
// shader keeps them apart.
TEST(Material, SameLookComparesWhatReachesTheShader) {
  const Material shared(FindShader("Quarnel/Lit"));
  const auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA8, nullptr, false);
  // One change to a fresh copy of the baseline, with the verdict expected of the two comparisons.
  // A case that keeps the whole look must also pass the comparison without colour, so onlyColor
  // matters just where sameLook is false.
  struct Case {
    const char* change;
    std::function<void(Material&)> apply;
    bool sameLook;
    bool onlyColor = false;  // the change touches "_Color" alone, which per-instance shaders leave out
  };
  const std::vector<Case> cases = {
      {"an untouched copy", [](Material&) {}, true},
      {"renamed", [](Material& m) { m.name = "Other"; }, true},
      {"a value set to what it was", [](Material& m) { m.SetColor("_Color", Color::white()); }, true},
      {"a value changed and changed back",
       [](Material& m) {
         // Asking for the hash while the colour is red gives a cache the chance to store the red
         // hash. Going back to white has to drop it, or the hashes would differ for equal looks.
         m.SetColor("_Color", {1, 0, 0, 1});
         (void)m.lookHash();
         m.SetColor("_Color", Color::white());
       },
       true},
      {"a colour",
       [](Material& m) {
         m.SetColor("_Color", {1, 0, 0, 1});
       },
       false, true},
      {"one channel of a vector",
       [](Material& m) {
         m.SetVector("_MainTex_ST", {1, 1, 0, 0.5f});
       },
       false},
      {"a value the shader had no default for", [](Material& m) { m.SetFloat("_GlobalOffset", 0); }, false},
      {"a keyword", [](Material& m) { m.EnableKeyword("_ADDCOLOR"); }, false},
      {"a keyword set and cleared",
       [](Material& m) {
         m.EnableKeyword("_ADDCOLOR");
         m.DisableKeyword("_ADDCOLOR");
       },
       true},
      {"a texture", [&](Material& m) { m.SetTexture("_MainTex", texture); }, false},
      {"the queue", [](Material& m) { m.renderQueue = 2500; }, false},
  };
  for (const Case& c : cases) {
    // Each case starts from the untouched baseline, so the changes do not add up.
    Material copy(shared);
    (void)copy.lookHash();  // a stale cached hash must not survive the change
    c.apply(copy);
    // Checked from both sides, since a value present in one material alone could be missed by a
    // comparison that walks just the other's values.
    EXPECT_EQ(copy.SameLook(shared), c.sameLook) << c.change;
    EXPECT_EQ(shared.SameLook(copy), c.sameLook) << c.change;
    // Equal looks must hash equally. The reverse is not asked for, because different looks may
    // happen to share a hash.
    if (c.sameLook) {
      EXPECT_EQ(copy.lookHash(), shared.lookHash()) << c.change;
    }
    // For "a colour" this gives false || true, so the full comparison must fail while the one
    // without colour passes. For "a keyword" both flags are false and both comparisons must fail.
    const bool besidesColor = c.sameLook || c.onlyColor;
    EXPECT_EQ(copy.SameLookBesidesColor(shared), besidesColor) << c.change;
    EXPECT_EQ(shared.SameLookBesidesColor(copy), besidesColor) << c.change;
    if (besidesColor) {
      EXPECT_EQ(copy.lookHashBesidesColor(), shared.lookHashBesidesColor()) << c.change;
    }
  }
  EXPECT_FALSE(Material(FindShader("Quarnel/Unlit")).SameLook(Material(FindShader("Quarnel/Transparent"))))
      << "same values, another shader";

  // The order values were set in is not part of the look.
  Material ab(FindShader("Quarnel/Unlit")), ba(FindShader("Quarnel/Unlit"));
  ab.SetFloat("_A", 1);
  ab.SetFloat("_B", 2);
  ab.EnableKeyword("X");
  ab.EnableKeyword("Y");
  ba.EnableKeyword("Y");
  ba.SetFloat("_B", 2);
  ba.EnableKeyword("X");
  ba.SetFloat("_A", 1);
  EXPECT_TRUE(ab.SameLook(ba));
  // Now ba holds _A = 2 and _B = 1 against 1 and 2 in ab. A comparison of the values without their
  // names would still call them equal.
  ba.SetFloat("_A", 2);
  ba.SetFloat("_B", 1);  // the same values on swapped names
  EXPECT_FALSE(ab.SameLook(ba));
}

// A wrong name throws instead of giving a null or a fallback shader, so a misspelt shader shows up
// where it is looked up.
TEST(ShaderLibrary, UnknownShaderIsAnError) {
  EXPECT_THROW(FindShader("Legacy/Diffuse"), Error);
}

// Three points make two segments. Two vertices per point give 6, and two triangles per segment
// give 2 * 2 * 3 = 12 indices.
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
  // The owner stands at z = 10, yet the first ribbon stays centred on z = 0, because in world
  // space the points are taken as they are.
  Matrix4 owner = TRS({0, 0, 10}, Quaternion::identity(), Vector3::one());
  line.appendDrawItem(owner, 4, {1, 10, 0}, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].layer, 4);
  EXPECT_EQ(items[0].mesh->vertexCount(), 6u);
  EXPECT_EQ(items[0].mesh->triangles().size(), 12u);
  // Seen from above, the ribbon spreads along z by half the width either side.
  EXPECT_NEAR(items[0].worldBounds.extents.z, 0.25f, 1e-4f);
  EXPECT_NEAR(items[0].worldBounds.center.z, 0.0f, 1e-4f);

  // With local points the owner's matrix applies and the ribbon moves to z = 10. The list is
  // emptied first because appendDrawItem adds to it, and items[0] would otherwise still be the old
  // ribbon.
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
  // With emission off an update still ages the points but adds none, so the oldest passes 0.5 s
  // and six become five.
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
  // At 50 per second a step of 0.02 s emits one particle, so ten steps give ten. Play(true)
  // reaches the child, but simulate does not: if it did, the child would be stepped twice and hold
  // more.
  for (int i = 0; i < 10; ++i) {
    root.simulate(0.02f, at);
    child.simulate(0.02f, at);
  }
  EXPECT_EQ(root.particleCount(), 10);
  EXPECT_EQ(child.particleCount(), 10);
  root.emissionEnabled = false;
  // 26 steps last 0.52 s, just over the lifetime of 0.5 s. The child is not stepped here, so it
  // keeps its particles for Clear(true) to remove.
  for (int i = 0; i < 26; ++i) root.simulate(0.02f, at);
  EXPECT_EQ(root.particleCount(), 0);  // all lived their 0.5 s and none came after
  root.Clear(true);
  EXPECT_EQ(child.particleCount(), 0);
}

TEST(RichText, ColourTagsSplitRuns) {
  // The closing tag returns c to the default colour. In #00ff0080 the last pair is alpha, 0x80 =
  // 128. The unknown tag opens no run, which leaves four runs instead of five.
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
