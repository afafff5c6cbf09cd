/*
 * Checks what the interface hands to the 2D renderer, without looking at pixels. Some tests count
 * the quads of one frame, one walks a canvas with a visitor that records the alpha of each
 * graphic, and the last compares vertices byte by byte. That last test draws the same canvas
 * twice, once through the interface, which may reuse earlier quads, and once by a direct walk that
 * paints everything anew. Most counts follow from the ones before them in the same test, so the
 * order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include "platform/render/Draw2D.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiPainter.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

class DrawTest : public testing::UiFixture {
 protected:
  // Quads the interface gives the renderer for one frame (drawing nothing without GL).
  int QuadsDrawn() {
    // A new Draw2D for each call makes the count that of a single frame, so calls can be compared
    // with one another.
    render::Draw2D draw;
    draw.begin(800, 600);
    ui().Draw(draw);
    return draw.quadCount();
  }
};

TEST_F(DrawTest, LabelsDrawTheirTextWithoutFaults) {
  Canvas& page = MakeCanvas("Page", 0, 1.5f);
  Label& label = MakeRect("Title", page.object(), {0, 0}, {300, 60}).object().AddComponent<Label>();
  label.SetText("Level <color=#ff0000>3</color>");
  label.SetAlignment(TextAlignment::MiddleCenter);
  QuadsDrawn();
  // The same text is drawn again at another size, so the second frame cannot simply repeat the
  // glyph layout of the first.
  label.SetFontSize(40);
  QuadsDrawn();
  EXPECT_TRUE(harness.LogOf(LogType::Exception).empty()) << harness.LogOf(LogType::Exception).front().message;
}

// A button the player cannot use (the forge with too little fed in) looks it: it and its caption fade,
// its neighbours do not.
TEST_F(DrawTest, AControlThatIsNotInteractableIsDrawnFadedWithItsCaption) {
  // Keeps the alpha the walk arrives at for each graphic, which already includes the fading by its
  // control. Masks play no part here and are ignored.
  struct Alphas : CanvasVisitor {
    std::map<const Graphic*, float> of;
    void Visit(Graphic& graphic, float alpha, bool) override { of[&graphic] = alpha; }
    void PushMask(const render::Rect&) override {}
    void PopMask() override {}
  };
  Canvas& page = MakeCanvas("Page");
  Image& forge = MakeImage("Forge", page.object(), {0, 0}, {200, 60});
  Button& button = forge.object().AddComponent<Button>();
  Label& caption = MakeRect("Caption", forge.object(), {0, 0}, {200, 60}).object().AddComponent<Label>();
  Image& neighbour = MakeImage("Cancel", page.object(), {0, 100}, {200, 60});
  // The neighbour is a button as well, so its full alpha shows that the fade follows the state of
  // one button and not the mere presence of a Button.
  neighbour.object().AddComponent<Button>();
  for (const bool interactable : {true, false}) {
    SCOPED_TRACE(interactable);
    button.SetInteractable(interactable);
    // A new map for each pass, so that alphas recorded while the button was usable cannot stand in
    // for those of the second pass.
    Alphas drawn;
    WalkCanvas(page, drawn);
    EXPECT_EQ(drawn.of[&neighbour], 1.0f);
    // The casts give both pointers one type; a braced list of an Image* and a Label* would not
    // deduce.
    for (const Graphic* g : {static_cast<const Graphic*>(&forge), static_cast<const Graphic*>(&caption)}) {
      if (interactable)
        EXPECT_EQ(drawn.of[g], 1.0f);
      else
        EXPECT_LE(drawn.of[g], 0.5f);
    }
  }
}

TEST_F(DrawTest, OnlyVisibleElementsReachTheRenderer) {
  Canvas& page = MakeCanvas("Page");
  MakeImage("Background", page.object(), {0, 0}, {800, 600});
  Image& bar = MakeImage("Bar", page.object(), {0, 200}, {200, 20});
  bar.SetType(ImageType::Filled);
  EXPECT_EQ(QuadsDrawn(), 2);

  bar.SetFillAmount(0);  // an empty bar draws nothing
  EXPECT_EQ(QuadsDrawn(), 1);

  // A window with a canvas of its own, switched off as a closed window is.
  RectTransform& window = MakeRect("Window", page.object(), {0, 0}, {300, 300});
  Canvas& windowCanvas = window.object().AddComponent<Canvas>();
  MakeImage("Panel", window.object(), {0, 0}, {300, 300});
  MakeImage("Icon", window.object(), {0, 0}, {30, 30});
  // The background, the window's panel and its icon; the empty bar still adds nothing.
  EXPECT_EQ(QuadsDrawn(), 3);
  // Disabling the nested canvas takes its whole content out, both panel and icon, although their
  // objects stay active.
  windowCanvas.SetEnabled(false);
  EXPECT_EQ(QuadsDrawn(), 1);

  windowCanvas.SetEnabled(true);
  window.object().AddComponent<CanvasGroup>().SetAlpha(0);  // invisible, still drawn as a quad
  // Child 1 is the icon, made after the panel. The background and the fully transparent panel
  // remain, which makes two.
  window.object().child(1).SetActive(false);
  EXPECT_EQ(QuadsDrawn(), 2);

  Canvas& world = MakeCanvas("EnemyBars");
  world.SetRenderMode(RenderMode::WorldSpace);  // no camera to be seen through
  MakeImage("Bar", world.object(), {0, 0}, {1, 0.2f});
  EXPECT_EQ(QuadsDrawn(), 2);
}

TEST_F(DrawTest, RawImageShowsTheRenderTextureItNames) {
  render::RegisterRenderTypes();
  harness.WriteContent("Textures/Map.json", R"({"kind":"renderTexture","width":16,"height":16})");
  harness.WriteContent("Test/Map.json", R"({"kind":"template","root":{"name":"Map",
      "components":[{"type":"RectTransform","fields":{"sizeDelta":{"x":100,"y":100}}},
                    {"type":"RawImage","fields":{"texture":"Textures/Map","raycastTarget":false}}]}})");
  Canvas& page = MakeCanvas("Page");
  SceneObject* map = Objects::Instantiate("Test/Map", &page.object().transform());
  ASSERT_NE(map, nullptr);
  auto* image = map->GetComponent<RawImage>();
  ASSERT_NE(image, nullptr);
  // Loading the same name through the render world must give the very object the image holds; a
  // second texture made from the same content would fail this.
  EXPECT_EQ(image->texture(),
            render::RenderWorld::Of(harness.engine()).loadRenderTexture("Textures/Map").get());
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_EQ(QuadsDrawn(), 1);
  image->SetTexture(nullptr);
  EXPECT_EQ(QuadsDrawn(), 0) << "nothing to show, nothing drawn";
}

TEST_F(DrawTest, TurnedImagesDrawTurnedAndAreCutToTheirMask) {
  Canvas& page = MakeCanvas("Page");
  RectTransform& mask = MakeRect("Mask", page.object(), {0, 0}, {200, 200});
  mask.object().AddComponent<RectMask>();
  Image& picture = MakeImage("Picture", mask.object(), {0, 0}, {80, 80});
  EXPECT_EQ(QuadsDrawn(), 1) << "upright: one quad";
  // Turned by 25 degrees, the picture reaches about 53 from its centre, well within the mask's
  // 100, so this count comes from the turn and not from cutting.
  picture.transform().SetLocalEulerAngles({0, 0, 25});
  EXPECT_EQ(QuadsDrawn(), 2) << "turned: two triangles of its own corners";
  // Across the mask's edge with three corners inside, the cut polygon has five: three triangles. Wholly
  // outside: none.
  picture.rectTransform().SetAnchoredPosition({70, 0});
  // The turned corners lie at about 17, 51, 89 and 123 to the right of the mask's centre, and the
  // mask ends at 100. The one corner outside gives way to two points on the edge.
  EXPECT_EQ(QuadsDrawn(), 3);
  picture.rectTransform().SetAnchoredPosition({400, 0});
  EXPECT_EQ(QuadsDrawn(), 0);
}

// A canvas that looks as it did is given again from the quads it gave then; after any change it gives exactly
// the quads a painting of it anew gives.
TEST_F(DrawTest, ACanvasIsPaintedAgainExactlyWhenItsLookChanged) {
  Canvas& page = MakeCanvas("Page");
  Image& panel = MakeImage("Panel", page.object(), {0, 0}, {400, 300});
  Image& bar = MakeImage("Bar", panel.object(), {0, 100}, {200, 20});
  bar.SetType(ImageType::Filled);
  bar.SetFillAmount(0.5f);
  Label& title = MakeRect("Title", panel.object(), {0, -100}, {300, 60}).object().AddComponent<Label>();
  title.SetText("Wave 3/10");
  Button& button = MakeImage("Play", panel.object(), {0, 0}, {120, 40}).object().AddComponent<Button>();
  RectTransform& list = MakeRect("List", panel.object(), {150, 0}, {80, 80});
  list.object().AddComponent<RectMask>();
  Image& row = MakeImage("Row", list.object(), {0, 30}, {80, 40});
  CanvasGroup& group = panel.object().AddComponent<CanvasGroup>();
  // The changes pile up on one canvas, each starting from what the previous ones left. The row,
  // for example, is scrolled, turned and only then destroyed, and no later case may touch it.
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"nothing", [] {}},
      {"a colour",
       [&] {
         bar.SetColor({1, 0, 0, 1});
       }},
      {"a bar's fill", [&] { bar.SetFillAmount(0.8f); }},
      {"a text", [&] { title.SetText("Wave 4/10"); }},
      {"a group's alpha", [&] { group.SetAlpha(0.5f); }},
      {"a button the player cannot use", [&] { button.SetInteractable(false); }},
      {"a graphic switched off", [&] { bar.SetEnabled(false); }},
      {"an object hidden", [&] { title.object().SetActive(false); }},
      {"a row scrolled out of its mask",
       [&] {
         // The row now spans 50 to 90 above the list's centre, past the mask's edge at 40. It
         // began at 10 to 50, already cut by that edge.
         row.rectTransform().SetAnchoredPosition({0, 70});
       }},
      {"a rectangle resized in place",
       [&] {
         panel.rectTransform().SetSizeDelta({420, 300});
       }},
      {"an element turned",
       [&] {
         // The turn lowers one corner of the row to about 37.5, back under the mask's edge at 40,
         // so a sliver of it shows again.
         row.transform().SetLocalEulerAngles({0, 0, 20});
       }},
      {"a mask switched off", [&] { list.object().GetComponent<RectMask>()->SetEnabled(false); }},
      {"a new image",
       [&] {
         MakeImage("Badge", panel.object(), {180, 130}, {20, 20});
       }},
      {"an image destroyed",
       [&] {
         Objects::Destroy(row.object());
         harness.Step();
       }},
      {"the screen size",
       [&] {
         ui().SetScreenSize({1024, 768});
       }},
  };
  // The reference painting: it walks the canvas itself and turns masks into clips, without going
  // through ui().Draw, so quads kept there cannot reach it.
  const auto paintedAnew = [&](render::Draw2D& draw) {
    struct Painting : CanvasVisitor {
      explicit Painting(UiPainter& p) : painter(p) {}
      void Visit(Graphic& graphic, float alpha, bool) override { graphic.Draw(painter, alpha); }
      void PushMask(const render::Rect& box) override { painter.draw().pushClip(box); }
      void PopMask() override { painter.draw().popClip(); }
      UiPainter& painter;
    };
    // The painter writes into the Draw2D it is given, so begin must already have been called on
    // that one.
    UiPainter painter(draw, page);
    Painting painting(painter);
    WalkCanvas(page, painting);
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Without these frames the canvas might not be reusing its quads yet, and a change that went
    // unnoticed would not show as a difference.
    for (int frame = 0; frame < 40; ++frame) {  // long enough to be kept
      render::Draw2D settle;
      settle.begin(static_cast<int>(ui().screenSize().x), static_cast<int>(ui().screenSize().y));
      ui().Draw(settle);
    }
    test.change();
    // Brings the layout up to date before either painting, so that both read the same positions
    // and sizes.
    ui().Prepare();
    // Read after the change, because the last case alters the screen size and both drawings must
    // begin with the new one.
    const int width = static_cast<int>(ui().screenSize().x), height = static_cast<int>(ui().screenSize().y);
    render::Draw2D cached, fresh;
    cached.begin(width, height);
    fresh.begin(width, height);
    ui().Draw(cached);
    paintedAnew(fresh);
    // Must stop the test on a mismatch: memcmp below reads the length of the fresh vertices from
    // both buffers and would run past a shorter cached one.
    ASSERT_EQ(cached.vertices().size(), fresh.vertices().size());
    EXPECT_EQ(std::memcmp(cached.vertices().data(), fresh.vertices().data(),
                          fresh.vertices().size() * sizeof(render::Vertex)),
              0);
  }
}

}  // namespace
}  // namespace quarnel::ui
