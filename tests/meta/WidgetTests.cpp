/*
 * Tests the small menu widgets one by one: scrolling with drag, inertia and clamping, the choice
 * of the lit heading tab, buttons that load a scene or open a link, and the reuse of list views.
 * Most are driven by direct calls. A frame is stepped only where the widget does its work per
 * frame, so these checks also fix what happens at once and what waits.
 */
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/widgets/FreeObject.h"
#include "meta/widgets/GUISceneLoadButton.h"
#include "meta/widgets/HeadingController.h"
#include "meta/widgets/LinkBtn.h"
#include "meta/widgets/Scroll.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"

using quarnel::Objects;
using quarnel::Vector2;
using quarnel::ui::RectTransform;

namespace {
class ScrollTest : public MetaFixture {
 protected:
  // The viewport is 200 high and the content 1000, which leaves 800 units to scroll. The numbers
  // in the tests below are derived from these two sizes.
  ScrollTest() {
    auto& root = Objects::Create("Canvas");
    auto& o = Objects::Create("Scroll", &root.transform());
    scroll = &o.AddComponent<Scroll>();
    viewport = &Objects::Create("Viewport", &o.transform()).AddComponent<RectTransform>();
    content = &Objects::Create("Content", &viewport->transform()).AddComponent<RectTransform>();
    viewport->SetSizeDelta({300, 200});
    content->SetSizeDelta({300, 1000});
    scroll->viewport = viewport;
    scroll->content = content;
    // Counts the change events, so a test can tell a silent call from one that informs the
    // listeners.
    scroll->onValueChanged().Add([this] { ++changes; });
    content->SetAnchoredPosition({0, 100});
    scroll->Step();  // takes in the sizes
  }
  float Y() const { return content->anchoredPosition().y; }

  Scroll* scroll = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  int changes = 0;
};

TEST_F(ScrollTest, ReleaseVelocityAveragesTheLastMovementsAlwaysOverFour) {
  // The movements include the one made by the release, and the last four are summed and divided by
  // four even when there were fewer. Drags to 80 released in place give (20+20+20+0)/4 = 15; one
  // step of 20 released in place gives 20/4 = 5.
  struct Case {
    const char* name;
    std::vector<float> drags;  // pointer y after the press at 0
    float release;
    float velocity;
  };
  for (const Case& c : {Case{"four steps of 20, released 20 further", {20, 40, 60, 80}, 100, 20},
                        Case{"the same, released in place", {20, 40, 60, 80}, 80, 15},
                        Case{"one step, released in place", {20}, 20, 5},
                        Case{"released without a drag", {}, 12, 3}, Case{"downwards", {-8, -16}, -24, -6}}) {
    SCOPED_TRACE(c.name);
    // Starts in the middle of the range from 0 to 800, so no case reaches an edge and clamping
    // cannot change the result.
    content->SetAnchoredPosition({0, 400});
    scroll->Press({0, 0});
    for (float y : c.drags) scroll->Drag({0, y});
    scroll->Release({0, c.release});
    EXPECT_FLOAT_EQ(scroll->velocity(), c.velocity);
    EXPECT_FLOAT_EQ(Y(), 400 + c.release) << "the drag moves the content directly";
  }
}

TEST_F(ScrollTest, InertiaLosesItsShareEachFrameInWholeUnits) {
  content->SetAnchoredPosition({0, 0});
  scroll->Press({0, 0});
  // Three drags and the release move 10 each, so the velocity is 40/4 = 10.
  for (float y : {10, 20, 30}) scroll->Drag({0, y});
  scroll->Release({0, 40});  // velocity 10
  ASSERT_FLOAT_EQ(scroll->velocity(), 10);
  std::vector<float> moves;
  float last = Y();
  for (int frame = 0; frame < 10; ++frame) {
    scroll->Step();
    moves.push_back(Y() - last);
    last = Y();
  }
  // Each frame moves by a whole number smaller than the one before, until it stays at 0. The
  // content comes to rest after 29 units instead of creeping on by fractions.
  EXPECT_EQ(moves, (std::vector<float>{8, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
  scroll->Press({0, 0});
  EXPECT_FLOAT_EQ(scroll->velocity(), 0) << "a press stops the inertia";
}

TEST_F(ScrollTest, NormalizedPositionAndClampingAfterTheContentShrinks) {
  EXPECT_FLOAT_EQ(scroll->range(), 800);
  struct Case {
    float write, y, read;
  };
  // Position 1 is the top and 0 the bottom, so y is (1 - value) * 800: 0.25 gives 600. Values
  // outside 0 to 1 are clamped, so 3 is written as y 0 and reads back as 1.
  for (const Case& c :
       {Case{1, 0, 1}, Case{0, 800, 0}, Case{0.25f, 600, 0.25f}, Case{3, 0, 1}, Case{-1, 800, 0}}) {
    scroll->verticalNormalizedPosition(c.write);
    EXPECT_FLOAT_EQ(Y(), c.y) << c.write;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.read) << c.write;
  }
  const int before = changes;
  // The last case above left the content at the bottom already, so this write moves nothing.
  scroll->verticalNormalizedPosition(0);
  EXPECT_EQ(changes, before) << "no change, no event";

  // Scrolled to the bottom, the content shrinks: the next frame re-clamps it and tells the listeners.
  content->SetSizeDelta({300, 500});
  scroll->Step();
  EXPECT_FLOAT_EQ(Y(), 300);
  EXPECT_EQ(changes, before + 1);
  content->SetSizeDelta({300, 100});
  scroll->Step();
  EXPECT_FLOAT_EQ(Y(), 0) << "content smaller than the viewport stays at the top";
  // With nothing to scroll the position reads 0, although the content is at the top, where it
  // would otherwise read 1.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST(HeadingTabs, TheLitTabIsTheFirstSectionStartingAtOrPastTheScrollDistance) {
  const std::vector<float> starts = {0, 400, 900, 1500};
  struct Case {
    float distance;
    int lit;
  };
  // A start equal to the distance still counts: 400 lights tab 1, while 401 moves on to the
  // section at 900. A distance past the last start keeps the last tab lit.
  for (const Case& c : {Case{-50, 0}, Case{0, 0}, Case{1, 1}, Case{400, 1}, Case{401, 2}, Case{900, 2},
                        Case{1200, 3}, Case{5000, 3}})
    EXPECT_EQ(HeadingController::LitSection(c.distance, starts), c.lit) << c.distance;
  // With a single section there is no later start to find, so it stays lit at any distance.
  EXPECT_EQ(HeadingController::LitSection(10, std::vector<float>{0}), 0);
}

class ButtonWidgetTest : public MetaFixture {};

TEST_F(ButtonWidgetTest, SceneLoadButtonSavesWhenFirstShownAndRequestsTheSceneOnClick) {
  contexts().Reset();
  SaveController& save = SaveController::Instance();
  // An amount that is easy to find in the stored text, where the check below looks for it.
  save.GameProgress.money = 77;
  auto& o = Objects::Create("Play");
  auto& button = o.AddComponent<quarnel::ui::Button>();
  auto& load = o.AddComponent<GUISceneLoadButton>();
  load.btn = &button;
  load.sceneName = "PlayScene";
  load.save = true;
  const std::string key = SaveController::KeyOf<SaveController::Progress>("GameProgress");
  // The save happens in this first frame, before any click, and the scene request must still be
  // absent after it.
  Step();
  EXPECT_NE(quarnel::Engine::current().preferences().GetString(key).find("77"), std::string::npos);
  EXPECT_FALSE(global().hasLoadedScene());
  button.Click();
  // No frame is stepped after the click, so the request must be made inside the click itself.
  ASSERT_TRUE(global().hasLoadedScene());
  EXPECT_EQ(global().loadedScene()->level, "PlayScene");
  EXPECT_EQ(global().loadedScene()->typeScene, LoadedSceneComponent::ETypeScene::Loading);
}

TEST_F(ButtonWidgetTest, LinkOpensItsAddressAndCopyTextFillsTheClipboard) {
  auto& o = Objects::Create("Links");
  // Kept inactive until the fields are set. The click comes right after activation with no frame
  // between, so the link must listen to its button from the moment it becomes active.
  o.SetActive(false);
  auto& button = o.AddComponent<quarnel::ui::Button>();
  auto& link = o.AddComponent<LinkBtn>();
  link.btn = &button;
  link.url = "https://example.org/policy";
  auto& label = Objects::Create("Code", &o.transform()).AddComponent<quarnel::ui::Label>();
  label.SetText("QX-42");
  auto& copy = o.AddComponent<CopyText>();
  copy.text = &label;
  o.SetActive(true);
  button.Click();
  EXPECT_EQ(quarnel::Engine::current().device().lastOpenedURL(), "https://example.org/policy");
  // Called directly, since no button is connected to the copy widget here.
  copy.CopyToClip();
  EXPECT_EQ(quarnel::Engine::current().device().clipboard(), "QX-42");
}
}  // namespace

namespace {
class FreeObjectTest : public MetaFixture {};
}  // namespace

TEST_F(FreeObjectTest, ReusesAnInactiveViewAndElseCopiesTheFirstUnderItsParent) {
  auto& parent = Objects::Create("List");
  auto& first = Objects::Create("Item", &parent.transform());
  auto* firstLabel = &first.AddComponent<quarnel::ui::Label>();
  // The list is passed by reference and grows when a copy is made, so the caller's list stays
  // complete.
  std::vector<quarnel::ui::Label*> views{firstLabel};

  first.SetActive(false);
  EXPECT_EQ(GetFreeObject(views, false), firstLabel) << "an inactive view is free";
  EXPECT_FALSE(first.activeSelf()) << "left alone without activate";
  EXPECT_EQ(GetFreeObject(views, true), firstLabel);
  EXPECT_TRUE(first.activeSelf());

  // The only view was activated by the call before, so none is free and the list grows from one to
  // two.
  quarnel::ui::Label* copy = GetFreeObject(views, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, firstLabel) << "every view busy: a copy";
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views.back(), copy);
  EXPECT_EQ(copy->object().parent(), &parent);
  EXPECT_TRUE(copy->object().activeSelf());

  std::vector<quarnel::ui::Label*> none;
  // Without a first view there is nothing to copy, so callers must be ready for null when the list
  // is empty.
  EXPECT_EQ(GetFreeObject(none, true), nullptr);
}
