/*
 * Exercises windows on a running engine: how they open, hide and close, how button presses and the
 * back key reach them, and how badges and popups switch. TestWindow writes its life-cycle steps
 * into a journal owned by the fixture, and a small event system records the presses that get
 * through. WindowTest registers the back-action and window systems; its tests then act on a window
 * and call Step, since closes and presses take effect only when the systems run. The popup tests
 * use a second fixture, which writes the templates the popups are created from.
 */
#include <string>
#include <utility>
#include <vector>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/windows/BackActionsSystem.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "meta/windows/GUIHighlight.h"
#include "meta/windows/GUINoMoney.h"
#include "meta/windows/GUIPreloader.h"
#include "meta/windows/GUIPurchaseComplete.h"
#include "meta/windows/UiEventSystem.h"
#include "meta/windows/WindowSystems.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/meta/MetaFixture.h"

using quarnel::Objects;
using quarnel::SceneObject;

namespace {
using Journal = std::vector<std::string>;

class TestWindow final : public GUICrossmenuWindow {
 public:
  explicit TestWindow(bool rebuilt) : GUICrossmenuWindow(rebuilt) {}
  Journal* journal = nullptr;
  int initializeCount = 0;
  // A window registers its listeners while initialising; a test stands in for that.
  void AddListener(quarnel::ecs::Entity* listener) { listenerEntities.push_back(listener); }

 protected:
  // The component added here is the one TestEventSystem matches on, so without it no press on this
  // window would reach the `presses` list. The main entity must already exist when this runs.
  void Initialize() override {
    ++initializeCount;
    mainEntity()->AddGUIDailyWindow(nullptr);
    Note("initialize");
  }
  // Each hook notes its step before calling the base class. That order is why a rebuilt window's
  // journal reads "enable" before "initialize": the base call is what leads to Initialize.
  void OnEnable() override {
    Note("enable");
    GUICrossmenuWindow::OnEnable();
  }
  void Start() override {
    Note("start");
    GUICrossmenuWindow::Start();
  }
  void OnDisable() override {
    Note("disable");
    GUICrossmenuWindow::OnDisable();
  }

 private:
  void Note(const char* step) {
    // A null journal is a normal state: a window added without MakeWindow never gets one, and the
    // fixture's destructor clears the others so that a late "disable" is not pushed into a
    // destroyed vector.
    if (journal) journal->push_back(step);
  }
};

using Presses = std::vector<std::pair<std::string, int>>;

// Holds a reference to the fixture's list, not a copy, so the list has to outlive every frame in
// which this system runs.
class TestEventSystem final : public UiEventSystem {
 public:
  TestEventSystem(Contexts& contexts, Presses& seen)
      : UiEventSystem(contexts, UiMatcher::GUIDailyWindow()), seen(seen) {}

 protected:
  void EventCatched(UiEntity* /*entity*/, const std::string& buttonEvent, int value) override {
    if (buttonEvent == "Buy") seen.emplace_back(buttonEvent, value);
  }

 private:
  Presses& seen;
};

class WindowTest : public MetaFixture {
 protected:
  WindowTest() {
    // Kept as a member as well as registered, so a test can either tap Escape and step a frame or
    // call Back() on the same instance directly.
    back = std::make_shared<BackActionsSystem>(contexts(), services());
    global_->Add(back);
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    scene->Add(std::make_shared<TestEventSystem>(contexts(), presses));
    RunTrees();
    Step();
  }

  // A window on its own object under `parent`, shown or not, hiding through its animator.
  TestWindow& MakeWindow(const std::string& name, bool rebuilt, bool active, bool withAnimator = true) {
    SceneObject& o = Objects::Create(name);
    // The object is switched off before the component is added, so OnEnable cannot run until the
    // journal and animator are set. With `active` false it stays hidden and the test shows it
    // later through Open().
    o.SetActive(false);
    auto& window = o.AddComponent<TestWindow>(rebuilt);
    window.journal = &journal;
    made.push_back(&window);
    if (withAnimator) window.animator = &AddHideAnimator(o, "AnimatorEnableStateGODisable");
    o.SetActive(active);
    return window;
  }

  // The engine outlives this fixture's members: its tear-down disables the windows after they are gone.
  ~WindowTest() override {
    for (TestWindow* window : made) window->journal = nullptr;
  }

  Journal journal;
  std::vector<TestWindow*> made;
  Presses presses;
  std::shared_ptr<BackActionsSystem> back;
};

TEST_F(WindowTest, RebuiltWindowMakesAFreshEntityPerShowingAndDropsTheOldOneWithItsListeners) {
  TestWindow& window = MakeWindow("Shop", /*rebuilt=*/true, /*active=*/true);
  EXPECT_EQ(journal, (Journal{"enable", "initialize"}));
  Step();
  EXPECT_EQ(journal, (Journal{"enable", "initialize", "start"})) << "start does not initialize again";
  UiEntity* first = window.mainEntity();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isInit());
  // Handles are taken because the raw pointers must not be followed once the hide has destroyed
  // the entities; a handle can still be asked whether its entity is alive.
  const quarnel::ecs::EntityHandle<UiEntity> firstHandle(first);
  GlobalEntity* listener = global().CreateEntity();
  const quarnel::ecs::EntityHandle<GlobalEntity> listenerHandle(listener);
  window.AddListener(listener);

  window.SetCloseToEntity();
  // The close request is acted on by the systems in this frame, which only starts the hide. The
  // twelve frames further down give the animation time to finish and switch the object off.
  Step();
  EXPECT_TRUE(window.object().activeSelf()) << "the hide plays before the object goes off";
  Step(12);
  EXPECT_FALSE(window.object().activeSelf());
  EXPECT_EQ(journal.back(), "disable");
  EXPECT_FALSE(firstHandle.alive());
  EXPECT_FALSE(listenerHandle.alive());
  EXPECT_EQ(window.mainEntity(), nullptr);

  journal.clear();
  window.Open();
  // No frame passes between Open and this check, so enabling and initialising must both happen
  // inside Open itself.
  EXPECT_EQ(journal, (Journal{"enable", "initialize"}));
  EXPECT_EQ(window.initializeCount, 2);
  ASSERT_NE(window.mainEntity(), nullptr);
  EXPECT_TRUE(window.mainEntity()->isInit());
  // The hide left this flag set. If reopening did not clear it, the animator would still be told
  // to hide the window it has just shown.
  EXPECT_FALSE(window.animator->GetBool(GUICrossmenuWindow::DEACTIVATEID));
}

// FullInit may be called repeatedly and ahead of Start: the count stays at 1 and the entity stays
// the same through both calls and the first frame. The close buttons are listed before that frame
// because Start is what hooks them up.
TEST_F(WindowTest, FullInitBeforeTheFirstStartLeavesStartOnlyTheCloseButtons) {
  TestWindow& window = MakeWindow("Chest", /*rebuilt=*/false, /*active=*/true);
  auto& button = Objects::Create("Close", &window.transform()).AddComponent<quarnel::ui::Button>();
  window.closeButtons = {&button};
  window.FullInit();
  window.FullInit();
  UiEntity* entity = window.mainEntity();
  Step();
  EXPECT_EQ(window.initializeCount, 1);
  EXPECT_EQ(window.mainEntity(), entity);
  button.Click();
  EXPECT_TRUE(entity->isClose());
}

TEST_F(WindowTest, BackKeyClosesOverlaysLastEnabledFirstThenRunsTheBaseAction) {
  int baseRuns = 0;
  global().mutableBackActions()->action = [&] { ++baseRuns; };
  TestWindow& first = MakeWindow("First", false, false);
  TestWindow& second = MakeWindow("Second", false, false);
  // Set before Open so that each showing adds its own close entry. The entries go 2, 1, 0 over two
  // key presses, Second before First, and only the third press finds none left and runs the base
  // action.
  first.addCloseBack = second.addCloseBack = true;
  first.Open();
  second.Open();
  Step();
  ASSERT_EQ(global().backActions()->addActions->size(), 2u);

  h.TapKey(quarnel::Key::Escape);
  Step();
  EXPECT_TRUE(second.closePending());
  EXPECT_FALSE(first.closePending());
  EXPECT_EQ(global().backActions()->addActions->size(), 1u);
  Step();
  h.TapKey(quarnel::Key::Escape);
  Step();
  EXPECT_TRUE(first.closePending());
  EXPECT_TRUE(global().backActions()->addActions->empty());
  Step();
  h.TapKey(quarnel::Key::Escape);
  Step();
  EXPECT_EQ(baseRuns, 1);
}

// Both windows are rebuilt ones, so switching Stale off destroys its entity but not its back
// entry. The first Back() takes that entry off, 2 to 1, and changes nothing else; the second
// reaches Below. Calling Back() directly lets the close flag be read before any frame acts on it.
TEST_F(WindowTest, StaleBackEntryIsUsedUpHarmlesslyAndTheNextPressReachesTheOneBelow) {
  TestWindow& below = MakeWindow("Below", true, false);
  TestWindow& stale = MakeWindow("Stale", true, false);
  below.addCloseBack = stale.addCloseBack = true;
  below.Open();
  stale.Open();
  Step();
  stale.object().SetActive(false);  // hidden without Close: its entity is gone, its entry stays
  ASSERT_EQ(global().backActions()->addActions->size(), 2u);

  back->Back();
  EXPECT_EQ(global().backActions()->addActions->size(), 1u);
  EXPECT_FALSE(below.mainEntity()->isClose());
  back->Back();
  EXPECT_TRUE(below.mainEntity()->isClose());
}

// Both calls land on the same entity before the systems run, so the value 2 replaces the value 1
// and one event is handled. The further Step shows that it is not handled again.
TEST_F(WindowTest, TwoPressesInOneFrameHandleOnlyTheLast) {
  TestWindow& window = MakeWindow("Shop", false, true);
  Step();
  window.SetButtonEvent("Buy", 1);
  window.SetButtonEvent("Buy", 2);
  Step();
  EXPECT_EQ(presses, (Presses{{"Buy", 2}}));
  Step();
  EXPECT_EQ(presses.size(), 1u) << "the event is removed at the end of its frame";
}

// Values 1 and 2 are dropped, 3 gets through. The window is not a rebuilt one, so the pending
// close has to be cleared by the time it is shown again, or the third press would be ignored as
// well.
TEST_F(WindowTest, PressesWhileACloseIsPendingAreIgnored) {
  TestWindow& window = MakeWindow("Shop", false, true);
  Step();
  // Close button and a buy button in the same frame: the close wins, the press is dropped.
  window.SetCloseToEntity();
  window.SetButtonEvent("Buy", 1);
  Step();
  // During the hide the window still shows; a press there is ignored too.
  ASSERT_TRUE(window.object().activeInHierarchy());
  window.SetButtonEvent("Buy", 2);
  Step();
  EXPECT_TRUE(presses.empty());
  Step(12);
  window.Open();
  Step();
  window.SetButtonEvent("Buy", 3);
  Step();
  EXPECT_EQ(presses, (Presses{{"Buy", 3}}));
}

// Built by hand because MakeWindow attaches the animator state that switches the whole object off.
// Here the hide ends by disabling the window component and its canvas, and Open has to enable both
// again.
TEST_F(WindowTest, ObjDisablerWindowKeepsItsObjectAndSwitchesBehaviourAndCanvas) {
  SceneObject& o = Objects::Create("Settings");
  auto& canvas = o.AddComponent<quarnel::ui::Canvas>();
  auto& window = o.AddComponent<TestWindow>(false);
  window.objDisabler = true;
  window.animator = &AddHideAnimator(o, "AnimatorEnableStateWindowDisable");
  Step();
  window.SetCloseToEntity();
  Step(14);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_FALSE(window.enabled());
  EXPECT_FALSE(canvas.enabled());
  window.Open();
  EXPECT_TRUE(window.enabled());
  EXPECT_TRUE(canvas.enabled());
}

// A single frame is enough here, where animated windows get twelve more. The null entity shows
// that the rebuilt window went through its normal disable.
TEST_F(WindowTest, WindowWithoutAnimatorEndsItsHideAtOnce) {
  TestWindow& window = MakeWindow("Plain", true, true, /*withAnimator=*/false);
  Step();
  window.SetCloseToEntity();
  Step();
  EXPECT_FALSE(window.object().activeSelf());
  EXPECT_EQ(window.mainEntity(), nullptr);
}

// Entries are applied in order, each switching its objects on or off, so the last entry holding an
// object decides. For type 0, entry 0 shows `shared` and entry 1 hides it again; for type 1, entry
// 1 shows it last; for type 2 both hide it.
TEST(NoMoneyTypes, SetTypeShowsOneEntryAndASharedObjectEndsAsItsLastEntrySays) {
  // There is no fixture here, so the harness has to exist before the first object is created.
  quarnel::testing::EngineHarness h;
  SceneObject& popup = Objects::Create("NoMoney");
  auto& noMoney = popup.AddComponent<GUINoMoney>();
  SceneObject& coins = Objects::Create("Coins", &popup.transform());
  SceneObject& crystals = Objects::Create("Crystals", &popup.transform());
  SceneObject& video = Objects::Create("Video", &popup.transform());
  SceneObject& shared = Objects::Create("Shared", &popup.transform());
  noMoney.types = {{{&coins, &shared}}, {{&crystals, &shared}}, {{&video}}};
  struct Case {
    int type;
    bool coins, crystals, video, shared;
  };
  for (const Case& c : {Case{0, true, false, false, false}, Case{1, false, true, false, true},
                        Case{2, false, false, true, false}}) {
    noMoney.SetType(c.type);
    EXPECT_EQ(coins.activeSelf(), c.coins) << c.type;
    EXPECT_EQ(crystals.activeSelf(), c.crystals) << c.type;
    EXPECT_EQ(video.activeSelf(), c.video) << c.type;
    EXPECT_EQ(shared.activeSelf(), c.shared) << c.type;
  }
}

// With no listeners registered, a change of `condition` goes unnoticed until the test calls
// StateActivate, which asks CheckActive again.
class TestBadge final : public GUIHighlight {
 public:
  bool condition = false;

 protected:
  void AddListeners() override {}
  bool CheckActive() override { return condition; }
};

TEST_F(WindowTest, BadgeSetToItsValueIsANoOpAndUnderAHiddenParentSwitchesDirectly) {
  SceneObject& button = Objects::Create("ShopButton");
  SceneObject& badgeObject = Objects::Create("Badge", &button.transform());
  auto& badge = button.AddComponent<TestBadge>();
  badge.go = &badgeObject;
  badge.animatorWindow = &AddHideAnimator(badgeObject, "AnimatorEnableStateGODisable");
  badge.condition = true;
  badge.Initialize();
  EXPECT_TRUE(badge.Active());
  // Initialize has already shown the badge, so this repeats its present value and must leave the
  // animator alone.
  badge.SetActive(true);
  EXPECT_FALSE(badge.animatorWindow->GetBool(GUIActivateWindow::DEACTIVATEID));

  badge.condition = false;
  badge.StateActivate();
  EXPECT_TRUE(badge.animatorWindow->GetBool(GUIActivateWindow::DEACTIVATEID))
      << "shown objects play the hide";
  Step(12);
  EXPECT_FALSE(badgeObject.activeSelf());

  badge.SetActive(true);
  EXPECT_TRUE(badgeObject.activeSelf());
  EXPECT_FALSE(badge.animatorWindow->GetBool(GUIActivateWindow::DEACTIVATEID));
  // With the parent hidden, a hide played by the animator could not be relied on to finish. No
  // frame is stepped after the call below, so the object can only have been switched off directly.
  button.SetActive(false);
  badge.animatorWindow->SetBool(GUIActivateWindow::DEACTIVATEID, false);
  badge.SetActive(false);
  EXPECT_FALSE(badgeObject.activeSelf()) << "under a hidden parent the object is switched directly";
}

// The files are written before any test body runs because Instance() loads its popup from them on
// demand. GUIPurchaseComplete has no template here, and the scene test relies on that to get null.
class PopupTest : public MetaFixture {
 protected:
  PopupTest() {
    h.WriteContent("GUI/NoMoney.json", R"({"kind": "template", "root": {"name": "NoMoney",
      "components": [{"type": "GUINoMoney"}]}})");
    h.WriteContent("GUI/Preloader.json",
                   R"({"kind": "template", "root": {"name": "Preloader", "active": false,
      "components": [{"type": "CanvasGroup"}, {"type": "GUIPreloader", "fields": {"_canvasGroup": "#CanvasGroup", "_image": "Image#CanvasGroup"}}],
      "children": [{"name": "Image", "components": [{"type": "CanvasGroup"}]}]}})");
    h.WriteContent("Scenes/Blank.json", R"({"kind": "scene", "objects": []})");
  }
};

// The curtain keeps its address across the second load. The money popup belongs to its scene, so
// `noMoney` must not be used after that load and a new instance is fetched.
TEST_F(PopupTest, PopupsAreMadeOncePerSceneAndTheCurtainSurvivesSceneChanges) {
  ASSERT_TRUE(h.LoadScene("Blank"));
  GUINoMoney* noMoney = GUINoMoney::Instance();
  ASSERT_NE(noMoney, nullptr);
  EXPECT_FALSE(noMoney->object().activeSelf()) << "shown by its caller";
  EXPECT_EQ(GUINoMoney::Instance(), noMoney);
  GUIPreloader* curtain = GUIPreloader::Instance();
  ASSERT_NE(curtain, nullptr);

  ASSERT_TRUE(h.LoadScene("Blank"));
  Step();
  EXPECT_EQ(GUIPreloader::Instance(), curtain);
  GUINoMoney* again = GUINoMoney::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->object().scene() != nullptr);
  EXPECT_EQ(GUIPurchaseComplete::Instance(), nullptr) << "a missing resource is reported, not a crash";
}

TEST_F(PopupTest, CurtainFadesOnRealTimeAndCallsBackBeforeItSettles) {
  GUIPreloader* curtain = GUIPreloader::Instance();
  ASSERT_NE(curtain, nullptr);
  // With game time stopped, only a fade driven by real time can progress. It starts at alpha 0,
  // has not called back after 30 frames and has done so exactly once after 65, with alpha already
  // at 1.
  quarnel::Time::SetTimeScale(0);
  int calls = 0;
  curtain->SetPreloader(true, [&] {
    ++calls;
    EXPECT_NEAR(curtain->_canvasGroup->alpha(), 1.0f, 1e-4f);
  });
  EXPECT_TRUE(curtain->object().activeSelf());
  EXPECT_FLOAT_EQ(curtain->_canvasGroup->alpha(), 0.0f);
  Step(30);
  EXPECT_EQ(calls, 0);
  Step(35);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(curtain->object().activeSelf());
  curtain->SetPreloader(false, {});
  Step(65);
  EXPECT_FALSE(curtain->object().activeSelf());
  // The time scale is global and would carry over into later tests. The checks since it was
  // changed are all EXPECTs, so a failed one does not skip this line.
  quarnel::Time::SetTimeScale(1);
}
}  // namespace
