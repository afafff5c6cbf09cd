#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

// Records every pointer event it receives, with the local point inside its own rectangle.
class Recorder final : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler {
 public:
  void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
  void OnDrag(const PointerEventData& d) override { Add("drag", d); }

  struct Event {
    std::string kind;
    int pointer;
    Vector2 local;
  };
  std::vector<Event> events;

 private:
  void Add(const char* kind, const PointerEventData& d) {
    Vector2 local;
    ScreenPointToLocalPointInRectangle(*GetComponent<RectTransform>(), d.position, local);
    events.push_back({kind, d.pointerId, local});
  }
};

// A graphic that counts how often it is painted.
class PaintCounter final : public Graphic {
 public:
  void Draw(UiPainter&, float) override { ++paints; }
  int paints = 0;
};

class PointerTest : public testing::UiFixture {
 protected:
  Button& MakeButton(const std::string& name, SceneObject& parent, Vector2 at, Vector2 size,
                     std::vector<std::string>& clicks) {
    Image& image = MakeImage(name, parent, at, size);
    Button& button = image.object().AddComponent<Button>();
    button.onClick().Add([&clicks, name] { clicks.push_back(name); });
    return button;
  }
};

TEST_F(PointerTest, TwoPointersDragTheirOwnSticksUntilRelease) {
  Canvas& hud = MakeCanvas("HUD");
  // Left stick centred at (200, 300), right stick at (600, 300), each 100 x 100.
  Recorder& left = MakeImage("Left", hud.object(), {-200, 0}, {100, 100}).object().AddComponent<Recorder>();
  Recorder& right = MakeImage("Right", hud.object(), {200, 0}, {100, 100}).object().AddComponent<Recorder>();

  events().PointerDown(1, {210, 300});
  events().PointerDown(2, {590, 310});
  events().PointerMove(1, {400, 100});  // far outside the left stick: still its drag
  events().PointerMove(2, {600, 320});
  events().PointerUp(2, {600, 320});
  events().PointerMove(1, {230, 300});
  events().PointerMove(2, {220, 300});  // released: goes nowhere
  events().PointerUp(1, {700, 500});

  ASSERT_EQ(left.events.size(), 4u);
  EXPECT_EQ(left.events[0].kind, "down");
  EXPECT_EQ(left.events[1].kind, "drag");
  EXPECT_NEAR(left.events[1].local.x, 200, 1e-3f);
  EXPECT_NEAR(left.events[1].local.y, -200, 1e-3f);
  EXPECT_EQ(left.events[2].kind, "drag");
  EXPECT_EQ(left.events[3].kind, "up");
  for (const auto& e : left.events) EXPECT_EQ(e.pointer, 1);

  ASSERT_EQ(right.events.size(), 3u);
  EXPECT_EQ(right.events[0].kind, "down");
  EXPECT_NEAR(right.events[0].local.x, -10, 1e-3f);
  EXPECT_EQ(right.events[1].kind, "drag");
  EXPECT_EQ(right.events[2].kind, "up");
  for (const auto& e : right.events) EXPECT_EQ(e.pointer, 2);
}

TEST_F(PointerTest, TopmostCanvasTakesTheClickAndLetsItThroughWhenHidden) {
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page", 0);
  Canvas& popup = MakeCanvas("Popup", 5);
  MakeButton("PageButton", page.object(), {0, 0}, {200, 100}, clicks);
  MakeButton("PopupButton", popup.object(), {50, 0}, {200, 100}, clicks);

  events().Tap(0, {460, 300});  // both buttons lie here: the popup's canvas sorts higher
  events().Tap(0, {320, 300});  // only the page button
  popup.SetEnabled(false);
  events().Tap(0, {460, 300});
  popup.SetEnabled(true);
  popup.object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  events().Tap(0, {460, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"PopupButton", "PageButton", "PageButton", "PageButton"}));
}

// A touch-only area lying over a button: touches press the area, the mouse reaches the button below it, also
// when the mouse is released elsewhere or clicks again.
class TouchOnly final : public Behaviour, public IPointerFilter {
 public:
  bool TakesPointer(int pointerId) const override { return IsTouchPointer(pointerId); }
};

TEST_F(PointerTest, AFilteredAreaTakesTouchesAndLetsTheMouseThrough) {
  std::vector<std::string> clicks;
  Canvas& hud = MakeCanvas("HUD");
  Button& below = MakeButton("Below", hud.object(), {0, 0}, {200, 100}, clicks);
  Image& area = MakeImage("Area", hud.object(), {0, 0}, {400, 400});
  Recorder& touches = area.object().AddComponent<Recorder>();
  TouchOnly& filter = area.object().AddComponent<TouchOnly>();

  EXPECT_EQ(events().Raycast({400, 300}, kMousePointer), below.object().GetComponent<Image>());
  EXPECT_EQ(events().Raycast({400, 300}, 3), &area);
  events().Tap(kMousePointer, {400, 300});
  events().PointerDown(3, {410, 300});
  events().PointerUp(3, {410, 300});
  filter.SetEnabled(false);  // a disabled filter lets every pointer hit its graphic
  events().Tap(kMousePointer, {400, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
  ASSERT_EQ(touches.events.size(), 4u);
  EXPECT_EQ(touches.events[0].pointer, 3);
  EXPECT_EQ(touches.events[2].pointer, kMousePointer);
}

TEST_F(PointerTest, ModalPopupBlocksEverythingBelowIt) {
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page", 0);
  MakeButton("Shop", page.object(), {0, 0}, {200, 100}, clicks);
  Canvas& modal = MakeCanvas("NoMoney", 10);
  // A full-screen backdrop that handles nothing, and the pop-up's own close button.
  MakeRect("Backdrop", modal.object(), {0, 0}, {0, 0}, {0, 0}, {1, 1}).object().AddComponent<Image>();
  MakeButton("Close", modal.object(), {0, -200}, {100, 50}, clicks);

  events().Tap(0, {400, 300});  // on the shop button, under the backdrop
  events().Tap(0, {400, 100});  // the close button
  modal.object().SetActive(false);
  events().Tap(0, {400, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Shop"}));
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page");
  MakeButton("A", page.object(), {-100, 0}, {100, 100}, clicks);
  MakeButton("B", page.object(), {100, 0}, {100, 100}, clicks);

  events().PointerDown(0, {300, 300});
  events().PointerUp(0, {500, 300});  // released over B
  events().PointerDown(0, {300, 300});
  events().PointerMove(0, {600, 600});
  events().PointerMove(0, {305, 300});  // wandered off and came back
  events().PointerUp(0, {305, 300});
  events().PointerDown(0, {300, 300});
  events().PointerUp(0, {10, 10});  // released over nothing
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// A frame that draws nothing (no GL) paints no element, yet lays the interface out: a button placed by its
// layout group is found where its rectangle says after the frame, as a scripted player reads it.
TEST_F(PointerTest, AFrameNotDrawnPaintsNothingButLaysOutButtonsForClicks) {
  render::RenderWorld::Of(harness.engine()).Install(harness.engine(), {render::DisplayMode::None, 800, 600});
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page");
  RectTransform& row = MakeRect("Row", page.object(), {0, 0}, {400, 100});
  row.object().AddComponent<HorizontalLayoutGroup>().SetSpacing(50);
  MakeButton("A", row.object(), {0, 0}, {200, 100}, clicks);
  Button& b = MakeButton("B", row.object(), {0, 0}, {100, 100}, clicks);
  PaintCounter& counter =
      MakeRect("Badge", page.object(), {0, 200}, {20, 20}).object().AddComponent<PaintCounter>();
  harness.Step();
  EXPECT_EQ(counter.paints, 0);

  const auto corners = b.GetComponent<RectTransform>()->worldCorners();
  const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  EXPECT_NEAR(centre.x, 200 + 200 + 50 + 50, 1e-3f) << "B stands right of A and the spacing";
  harness.engine().input().QueuePointerDown(0, centre);
  harness.Step();
  harness.engine().input().QueuePointerUp(0, centre);
  harness.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
  EXPECT_EQ(counter.paints, 0);
}

TEST_F(PointerTest, ChildGraphicsPassEventsToTheHandlerAbove) {
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page");
  Button& button = MakeButton("Buy", page.object(), {0, 0}, {200, 100}, clicks);
  // The button's icon covers part of it and has no handler of its own.
  MakeImage("Icon", button.object(), {0, 0}, {50, 50});
  events().Tap(0, {400, 300});
  EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
}

// Another click handler on a button's object, as a click sound is.
class ClickSound final : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData&) override { ++played; }
  int played = 0;
};

TEST_F(PointerTest, EveryHandlerOnTheReceivingObjectHearsTheEvent) {
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page");
  Button& button = MakeButton("Buy", page.object(), {0, 0}, {200, 100}, clicks);
  ClickSound& sound = button.object().AddComponent<ClickSound>();
  events().Tap(0, {400, 300});
  sound.SetEnabled(false);
  events().Tap(0, {400, 300});
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(sound.played, 1);
}

TEST_F(PointerTest, DraggingAScrollViewIsNotAClickOnTheItemUnderThePointer) {
  std::vector<std::string> clicks;
  Canvas& page = MakeCanvas("Page");
  RectTransform& view = MakeRect("View", page.object(), {0, 0}, {300, 300});
  view.object().AddComponent<Image>();
  RectTransform& content = MakeRect("Content", view.object(), {0, 0}, {300, 900});
  ScrollRect& scroll = view.object().AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  MakeButton("Item", content.object(), {0, 0}, {300, 900}, clicks);

  events().PointerDown(0, {400, 300});
  events().PointerMove(0, {400, 360});
  events().PointerMove(0, {400, 300});
  events().PointerUp(0, {400, 300});
  events().PointerDown(0, {400, 300});
  events().PointerMove(0, {400, 305});  // a small wobble stays a click
  events().PointerUp(0, {400, 305});
  EXPECT_EQ(clicks, std::vector<std::string>{"Item"});
}

TEST_F(PointerTest, WorldSpaceCanvasIsHitThroughItsCamera) {
  std::vector<std::string> clicks;
  SceneObject& eye = Objects::Create("Main Camera");
  eye.transform().SetPosition({0, 0, -10});
  render::CameraComponent& camera = eye.AddComponent<render::CameraComponent>();
  camera.orthographic = true;
  Canvas& marks = MakeCanvas("Marks");
  marks.SetRenderMode(RenderMode::WorldSpace);
  marks.SetWorldCamera(&camera);
  marks.transform().SetPosition({0, 0, 0});  // it spanned the screen while it was an overlay
  marks.object().GetComponent<RectTransform>()->SetSizeDelta({4, 2});
  MakeButton("Mark", marks.object(), {1, 0}, {1, 1}, clicks);  // spans world x 0.5..1.5, y -0.5..0.5

  const Vector3 onMark = camera.WorldToScreenPoint({1, 0.2f, 0});
  const Vector3 besideMark = camera.WorldToScreenPoint({-1, 0, 0});
  events().Tap(0, {onMark.x, onMark.y});
  events().Tap(0, {besideMark.x, besideMark.y});
  marks.SetWorldCamera(nullptr);  // not seen: not hit either
  events().Tap(0, {onMark.x, onMark.y});
  EXPECT_EQ(clicks, std::vector<std::string>{"Mark"});
}

TEST_F(PointerTest, HandlerDestroyedWhileCapturedGetsNothingMore) {
  Canvas& hud = MakeCanvas("HUD");
  Recorder& stick = MakeImage("Stick", hud.object(), {0, 0}, {100, 100}).object().AddComponent<Recorder>();
  events().PointerDown(1, {400, 300});
  ASSERT_EQ(stick.events.size(), 1u);
  Objects::Destroy(stick.object());
  harness.Step();
  events().PointerMove(1, {420, 300});
  events().PointerUp(1, {420, 300});
  EXPECT_FALSE(events().IsPressed(1));
}

// Counts the clicks seen by the time its Update runs.
class ClickWatcher final : public Behaviour {
 public:
  int* clicks = nullptr;
  int seenInUpdate = -1;

 protected:
  void Update() override { seenInUpdate = *clicks; }
};

TEST_F(PointerTest, EngineInputReachesTheInterfaceBeforeTheUpdates) {
  int clicks = 0;
  Canvas& page = MakeCanvas("Page");
  Image& image = MakeImage("Play", page.object(), {0, 0}, {100, 100});
  image.object().AddComponent<Button>().onClick().Add([&] { ++clicks; });
  ClickWatcher& watcher = Objects::Create("Watcher").AddComponent<ClickWatcher>();
  watcher.clicks = &clicks;

  harness.PointerDown(0, {400, 300});
  harness.Step();
  harness.PointerUp(0, {400, 300});
  harness.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(watcher.seenInUpdate, 1);  // the click of this frame was already delivered
}

}  // namespace
}  // namespace quarnel::ui
