#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/boosters/SCRBoosterConfig.h"
#include "combat/config/SCRWeapons.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/Ui/UiEventSystems.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/economy/BuyCheckSystem.h"
#include "meta/economy/EconomyServices.h"
#include "meta/hud/BoosterWindow.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/GamePauseSystem.h"
#include "meta/hud/HUDController.h"
#include "meta/hud/HUDPopup.h"
#include "meta/hud/HudWidgets.h"
#include "meta/hud/PauseWindow.h"
#include "meta/hud/ResultWindow.h"
#include "meta/hud/ReviveWindow.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/inventory/SCRDescription.h"
#include "meta/widgets/Holders.h"
#include "meta/windows/WindowSystems.h"
#include "platform/anim/Animator.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/RuleCatalogue.h"
#include "tests/support/FixtureContent.h"

using quarnel::Objects;
using quarnel::SceneObject;
using EState = GameStateComponent::EState;

namespace {
// Base for the tests that need a canvas. MakeCanvas comes first, then any window is attached to
// it, then RunHud; a test that checks a single system may skip both and use the trees of
// MetaFixture directly.
class HudTest : public MetaFixture {
 protected:
  // A HUD canvas with a health bar, an ultimate button, a booster window and a level caption.
  CanvasObj& MakeCanvas() {
    SceneObject& root = Objects::Create("HudCanvas");
    root.AddComponent<quarnel::ui::RectTransform>();
    auto& canvas = root.AddComponent<CanvasObj>();
    SceneObject& bar = Objects::Create("HealthBar", &root.transform());
    auto& health = bar.AddComponent<GUIHealthBar>();
    health.healthSlider = &bar.AddComponent<quarnel::ui::Slider>();
    canvas.healthBar = &health;
    SceneObject& ulti = Objects::Create("Ultimate", &root.transform());
    canvas.ulti = &ulti.AddComponent<GUIButtonUltimate>();
    canvas.boosterChooseWindow =
        &Objects::Create("Booster", &root.transform()).AddComponent<GUIBoosterWindow>();
    SceneObject& level = Objects::Create("Level", &root.transform());
    auto& field = level.AddComponent<GUIShowTextField>();
    field.text = &level.AddComponent<quarnel::ui::Label>();
    // The caption starts hidden so that a test can tell that the HUD switched it on.
    level.SetActive(false);
    canvas.levelField = &field;
    return canvas;
  }

  // The HUD tree and the features it hands to the play loop, run as the HUD and the play loop would.
  void RunHud() {
    // Both callbacks reach the tree through hud_, which gets its value only when this call
    // returns. They may therefore run later, from inside the systems, but not while the tree is
    // being created.
    hud_ = HUDController::CreateHudSystems(
        contexts(), nullptr, [this] { hud_->DeactivateReactiveSystems(); },
        [this] { hud_->ActivateReactiveSystems(); });
    scene->Add(hud_);
    scene->Add(std::make_shared<PlayLoopStandIn>(contexts()));
    clean->Add(std::make_shared<GameEventSystems>(contexts()));
    // Starts everything added so far, which is why fixtures add their own systems to global_
    // before calling RunHud.
    RunTrees();
  }

  // The play loop's custom-feature container: appends each requested feature and runs it from then on.
  class PlayLoopStandIn final : public Feature {
   public:
    explicit PlayLoopStandIn(Contexts& contexts) : _contexts(contexts) {}
    void Execute() override {
      // The loop destroys the very entities the group matches, so they are read through the
      // separate buffer.
      for (GameEntity* e : _contexts.game->GetGroup(GameMatcher::AddCustomFeature()).GetEntities(_buffer)) {
        // The feature joins the container before it is initialized, and the request is then
        // destroyed so that it is served once.
        Add(e->addCustomFeature()->feature);
        e->addCustomFeature()->feature->Initialize();
        e->Destroy();
      }
      // Comes after the loop, so a feature requested in this pass also executes in it.
      Feature::Execute();
    }

   private:
    Contexts& _contexts;
    std::vector<GameEntity*> _buffer;
  };

  std::shared_ptr<SystemTree> hud_;
};

TEST_F(HudTest, HudTreeHoldsItsElevenMembersInOrder) {
  // Empty callbacks are enough here, since the tree is only listed and not run.
  auto tree = HUDController::CreateHudSystems(contexts(), nullptr, {}, {});
  EXPECT_EQ(MemberNames(*tree),
            (std::vector<std::string>{"AddHudFeatures", "SetCanvasSystem", "SetUiBossListenersSystem",
                                      "SetUiPlayerListenerSystem", "DamageTextSystem", "GUISettingsFeature",
                                      "PauseWindowFeature", "BoosterWindowFeature", "ReviveWindowFeature",
                                      "ResultWindowFeature", "UiFollowTransformSystem"}));
}

TEST_F(HudTest, CanvasIsSetAndTheCaptionShowsLocationAndStage) {
  // The caption's word comes from the localization, so the test loads a table of its own and does
  // not depend on shipped texts.
  quarnel::locale::Localization::Shared().Load(
      R"({"languages": [{"code": "en-US", "name": "English", "texts": {"Level": "Level"}}]})");
  CanvasObj& canvas = MakeCanvas();
  // The two numbers appear in the caption in the same order, joined by an underscore: (2, 3) gives
  // 2_3.
  contexts().totalGame->SetLocation(2, 3);
  RunHud();
  Step();
  ASSERT_TRUE(ui().hasCanvas());
  EXPECT_EQ(ui().canvas()->obj, &canvas);
  EXPECT_EQ(canvas.levelField->text->text(), "Level 2_3");
  EXPECT_TRUE(canvas.levelField->object().activeSelf());
}

TEST_F(HudTest, HealthBarFollowsThePlayerAndStopsWhileFinishing) {
  CanvasObj& canvas = MakeCanvas();
  RunHud();
  Step();
  // The player appears after the HUD has started, so the bar has to be connected by a system
  // reacting to it and not by setup code. 80 of 100 then puts the slider at 0.8.
  GameEntity* player = contexts().game->CreateEntity();
  player->isPlayer(true);
  player->AddHealth(80, 100);
  Step();
  EXPECT_FLOAT_EQ(canvas.healthBar->healthSlider->value(), 0.8f);
  player->ReplaceHealth(25, 100);
  Step();
  EXPECT_FLOAT_EQ(canvas.healthBar->healthSlider->value(), 0.25f);

  // While finishing the HUD's reactive systems collect nothing, so a second player is never connected.
  contexts().game->ReplaceGameState(EState::Finishing);
  Step();
  GameEntity* second = contexts().game->CreateEntity();
  second->isPlayer(true);
  second->AddHealth(10, 100);
  Step();
  // Leaving Finishing does not make up for what was missed: the second player stays unconnected
  // even in the two frames after it.
  contexts().game->ReplaceGameState(EState::Revive);
  Step(2);
  // If the second player were connected, this would move the slider to 0.05; it has to stay at the
  // first player's 0.25.
  second->ReplaceHealth(5, 100);
  Step();
  EXPECT_FLOAT_EQ(canvas.healthBar->healthSlider->value(), 0.25f);
  EXPECT_FALSE(second->hasGameHealthListener());
}

TEST_F(HudTest, CanvasListenersShowUltimateAtEqualityAndBoosterWindowOnlyInBooster) {
  CanvasObj& canvas = MakeCanvas();
  struct Case {
    float need, current;
    bool shown;
  };
  // Each case gives the need, the current value and whether the button shows. 9.9 of 10 is hidden,
  // exactly 10 is shown, and the last case checks that a shown button is hidden again when the
  // value drops to 3.
  for (const Case& c : {Case{10, 9.9f, false}, Case{10, 10, true}, Case{10, 12, true}, Case{10, 3, false}}) {
    canvas.OnAnySkillCooldown(nullptr, c.need, c.current);
    EXPECT_EQ(canvas.ulti->object().activeSelf(), c.shown) << c.need << " " << c.current;
  }
  // Booster appears twice with another state between, so the window must close and also be able to
  // open again.
  for (EState state : {EState::Booster, EState::Game, EState::Booster, EState::Pause, EState::Finish}) {
    canvas.OnAnyGameState(nullptr, state);
    EXPECT_EQ(canvas.boosterChooseWindow->object().activeSelf(), state == EState::Booster);
  }
}

TEST(HudCounter, StepsTowardTheTargetInAboutFiveStepsNeverPassingIt) {
  struct Case {
    int from, to;
    std::vector<int> steps;
  };
  // The expected steps follow a fifth of the distance in whole numbers, with at least 1: 12 moves
  // by 2, 20 by 4, and 3 by 1. The repeated last value shows that a counter stays at its target.
  for (const Case& c : {Case{0, 12, {2, 4, 6, 8, 10, 12, 12}}, Case{0, 3, {1, 2, 3, 3}},
                        Case{20, 0, {16, 12, 8, 4, 0, 0}}, Case{7, 7, {7}}}) {
    // The speed is taken once from the full distance. Working it out again from the remaining
    // distance would make the steps shrink on the way.
    const int speed = CountSpeed(c.from, c.to);
    int current = c.from;
    for (int expected : c.steps) {
      current = CountToward(current, c.to, speed);
      EXPECT_EQ(current, expected) << c.from << "->" << c.to;
    }
  }
}

TEST_F(HudTest, CoinCounterCountsOnGameTimeEveryTenthOfASecond) {
  SceneObject& o = Objects::Create("Money");
  o.AddComponent<quarnel::ui::RectTransform>();
  auto& label = o.AddComponent<quarnel::ui::Label>();
  auto& field = o.AddComponent<HUDMoneyField>();
  field.moneyField = &label;
  // A frame is as long as one counting interval, so every Step below should show exactly one new
  // value.
  h.SetFrameDelta(0.1);
  Step();
  field.Init(12);
  std::vector<int> shown;
  for (int i = 0; i < 7; ++i) {
    Step();
    shown.push_back(std::stoi(label.text()));
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 6, 8, 10, 12, 12}));
  // The count reached 12 within 0.7 s, yet the field is still moving: its pop-up lasts longer than
  // its counting.
  EXPECT_TRUE(field.Moving());
}

TEST_F(HudTest, PauseComesFromFocusLossOrApplicationPauseOnlyInGame) {
  global_->Add(std::make_shared<GamePauseSystem>(contexts()));
  RunTrees();
  struct Case {
    EState before;
    bool pauseStatus;  // else a focus change
    bool value;
    EState after;
  };
  // The two signals have opposite senses. Losing focus arrives as false and an application pause
  // as true, so either of these pauses a game; focus regained or a pause lifted changes nothing.
  // States other than Game are left as they are.
  for (const Case& c :
       {Case{EState::Game, false, false, EState::Pause}, Case{EState::Game, true, true, EState::Pause},
        Case{EState::Game, false, true, EState::Game}, Case{EState::Game, true, false, EState::Game},
        Case{EState::Booster, false, false, EState::Booster},
        Case{EState::Revive, true, true, EState::Revive}, Case{EState::Pause, false, true, EState::Pause}}) {
    // Set again for every case, because the one before may have ended in Pause.
    contexts().game->ReplaceGameState(c.before);
    if (c.pauseStatus)
      global().ReplacePauseStatus(c.value);
    else
      global().ReplaceFocusStatus(c.value);
    Step();
    EXPECT_EQ(contexts().game->gameState()->state, c.after)
        << static_cast<int>(c.before) << " " << c.pauseStatus << " " << c.value;
  }
}

TEST_F(HudTest, PauseButtonChangesTheStateOnlyFromGame) {
  // Fields are set before the wake, as the scene loader does.
  SceneObject& p = Objects::Create("PauseLoaded");
  // The object stays inactive while its fields are filled, so waking it finds the button and the
  // target state in place.
  p.SetActive(false);
  auto& loadedButton = p.AddComponent<quarnel::ui::Button>();
  auto& loaded = p.AddComponent<GUIGameStateChanger>();
  loaded.btn = &loadedButton;
  loaded.state = static_cast<int>(EState::Pause);
  p.SetActive(true);
  for (EState before : {EState::Game, EState::Booster, EState::Finishing}) {
    contexts().game->ReplaceGameState(before);
    loadedButton.Click();
    EXPECT_EQ(contexts().game->gameState()->state, before == EState::Game ? EState::Pause : before);
  }
}
}  // namespace

namespace {
// Adds a pause window with its two buttons and a short hide animation, and leaves the game running
// in state Game. Each test opens the window by switching to Pause.
class PauseWindowTest : public HudTest {
 protected:
  void SetUp() override {
    CanvasObj& canvas = MakeCanvas();
    SceneObject& o = Objects::Create("PauseWindow", &canvas.object().transform());
    // Hidden until the game state opens it, and inactive while the components and buttons are
    // attached.
    o.SetActive(false);
    // The hide takes 0.05 s, so a test that waits for the window to disappear needs a few frames
    // only.
    AddHideAnimator(o, "AnimatorEnableStateGODisable", 0.05f);
    window = &o.AddComponent<GUIPauseWindow>();
    window->animator = o.GetComponent<quarnel::Animator>();
    window->continueBtn = &Objects::Create("Continue", &o.transform()).AddComponent<quarnel::ui::Button>();
    window->exitBtn = &Objects::Create("Exit", &o.transform()).AddComponent<quarnel::ui::Button>();
    canvas.pauseGo = window;
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    RunHud();
    contexts().game->ReplaceGameState(EState::Game);
    Step();
  }
  EState state() { return contexts().game->gameState()->state; }

  GUIPauseWindow* window = nullptr;
};

TEST_F(PauseWindowTest, ContinueClosesTheWindowAndResumesInTheSamePass) {
  contexts().game->ReplaceGameState(EState::Pause);
  Step(2);  // opened in the first pass, started before the next
  ASSERT_TRUE(window->object().activeInHierarchy());
  // The window has its entity only once it has started, which is what the second frame of the Step
  // above is for.
  ASSERT_TRUE(window->mainEntity() && window->mainEntity()->hasPauseWindow());
  window->continueBtn->Click();
  Step();
  EXPECT_EQ(state(), EState::Game);
  Step(10);  // the hide plays
  EXPECT_FALSE(window->object().activeSelf());
  // Closing the window to go on playing must not be mistaken for leaving the run.
  EXPECT_FALSE(contexts().game->isFinishGame());
}

TEST_F(PauseWindowTest, LeavingEndsTheRunWithoutResumingGameTime) {
  contexts().game->ReplaceGameState(EState::Pause);
  Step(2);  // opened in the first pass, started before the next
  window->exitBtn->Click();
  // The state is checked in every frame and not just at the end, so that a single frame of resumed
  // play between leaving and the result would be noticed.
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    EXPECT_EQ(state(), EState::Pause) << frame;
  }
  EXPECT_TRUE(contexts().game->isFinishGame());
  // The window is still on its way out, so its buttons exist and can be pressed; the click below
  // checks that such a press no longer resumes the game.
  EXPECT_TRUE(window->closePending());
  // A press on the closed window changes nothing.
  window->continueBtn->Click();
  Step();
  EXPECT_EQ(state(), EState::Pause);
}
}  // namespace

namespace {
class ResultWindowTest : public HudTest {
 protected:
  // Lines start inactive, which lets a test count how many the reveal has switched on.
  quarnel::ui::Label* Line(SceneObject& parent, const char* name) {
    SceneObject& o = Objects::Create(name, &parent.transform());
    o.SetActive(false);
    return &o.AddComponent<quarnel::ui::Label>();
  }

  // A hidden result window with its lines and button on a HUD canvas, and a run of 37 coins over 2 stages.
  GUIResultWindow& MakeWindowWithLines() {
    CanvasObj& canvas = MakeCanvas();
    SceneObject& o = Objects::Create("Result", &canvas.object().transform());
    o.SetActive(false);
    auto& window = o.AddComponent<GUIResultWindow>();
    window.moneyEarnedTxt = Line(o, "Money");
    window.crystalsTxt = Line(o, "Crystals");
    window.expEarnedTxt = Line(o, "Exp");
    window.enemiesKilledTxt = Line(o, "Kills");
    window.stagesPassedTxt = Line(o, "Stages");
    SceneObject& b = Objects::Create("Button", &o.transform());
    b.SetActive(false);
    window.button = &b.AddComponent<quarnel::ui::Button>();
    window.weaponsPla = &Objects::Create("Weapons", &o.transform());
    canvas.finishWindow = &window;
    contexts().totalGame->SetAllRewards(37, 4,
                                        std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>());
    // The stage line is later expected to read 2: the location is 1 and the stage 3, so two stages
    // lie behind the player.
    contexts().totalGame->SetLocation(1, 3);
    return window;
  }
};

// The run's end is written at the end of its frame; the window opens in the next.
TEST_F(ResultWindowTest, OpensOnceTheRunsEndIsWrittenAndRevealsItsLinesOnRealTimeWhileGameTimeStands) {
  GUIResultWindow& window = MakeWindowWithLines();
  SceneObject& o = window.object();
  SceneObject& b = window.button->object();
  RunHud();
  Step();

  // Game time stands still while each frame still brings 0.1 s of real time. A reveal that ran on
  // game time would never show a line here.
  quarnel::Time::SetTimeScale(0);
  h.SetFrameDelta(0.1);
  // The counter is static and may already hold writes from earlier, so the test compares with this
  // value and not with zero.
  const std::int64_t writes = SaveController::writesDone();
  contexts().game->isFinishGame(true);
  Step();
  EXPECT_EQ(SaveController::writesDone(), writes + 1) << "the run's end asks for the write";
  EXPECT_FALSE(o.activeSelf()) << "not open before the write is done";
  Step();
  ASSERT_TRUE(o.activeSelf());
  EXPECT_EQ(window.moneyEarnedTxt->text(), "37");
  EXPECT_EQ(window.stagesPassedTxt->text(), "2");
  // The run has an empty weapon list, so the panel for weapons stays hidden.
  EXPECT_FALSE(window.weaponsPla->activeSelf());
  // Frame k (from the opening) at 0.1 s of real time each: what is shown.
  std::vector<int> shownLines;
  int buttonFrame = -1;
  // Thirty-two frames make 3.2 s, a little more than the whole reveal needs.
  for (int frame = 1; frame <= 32; ++frame) {
    Step();
    int lines = 0;
    for (auto* line : {window.moneyEarnedTxt, window.crystalsTxt, window.expEarnedTxt,
                       window.enemiesKilledTxt, window.stagesPassedTxt})
      lines += line->object().activeSelf();
    // Keeps a count only when it differs from the previous one: 0, 0, 1, 1, 2 becomes 0, 1, 2. The
    // expected list therefore proves that lines appear one at a time and do not vanish again.
    if (shownLines.empty() || shownLines.back() != lines) shownLines.push_back(lines);
    if (buttonFrame < 0 && b.activeSelf()) buttonFrame = frame;
  }
  EXPECT_EQ(shownLines, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The tolerance of one frame accepts 27 to 29, that is 2.7 to 2.9 s.
  EXPECT_NEAR(buttonFrame, 28, 1);  // 2.8 s
  window.button->Click();
  Step();
  EXPECT_TRUE(contexts().game->isEndOfGame());
  // The time scale is global, so it is put back for the tests that follow.
  quarnel::Time::SetTimeScale(1);
}

// A store that could not be read at start-up is never written: the window does not wait for a write.
TEST_F(ResultWindowTest, OpensAtTheRunsEndWhenNoWriteCanReachTheFile) {
  const std::filesystem::path file = h.engine().preferences().file();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // unopenable
  // The preferences are read at start-up, so the engine has to start again to meet the unreadable
  // path. This comes before the window is built, so that its objects belong to the new engine.
  h.RestartEngine();
  ASSERT_FALSE(h.engine().preferences().writable());
  GUIResultWindow& window = MakeWindowWithLines();
  RunHud();
  Step();
  contexts().game->isFinishGame(true);
  // One frame is enough here, against two in the test above, where the first is spent on the
  // write.
  Step();
  EXPECT_TRUE(window.object().activeSelf());
  EXPECT_EQ(window.moneyEarnedTxt->text(), "37");
}

TEST_F(ResultWindowTest, ListsTheRunsWeaponsAndShowsTheFirstListedOnesStatsThenTheChosenOnes) {
  // The weapon rules and descriptions are put into the resources before the HUD runs, so the list
  // and the stats can look them up.
  quarnel::testing::FixtureContent fixture{&h.engine().resources()};
  fixture.Put(RuleCatalogue());
  fixture.Put(std::make_shared<SCRDescription>());
  CanvasObj& canvas = MakeCanvas();
  SceneObject& o = Objects::Create("Result", &canvas.object().transform());
  o.SetActive(false);
  auto& window = o.AddComponent<GUIResultWindow>();
  window.weaponsPla = &Objects::Create("Weapons", &o.transform());
  SceneObject& content = Objects::Create("Content", &window.weaponsPla->transform());
  auto& list = content.AddComponent<GUIInventoryList>();
  list.toggleGroup = &content.AddComponent<quarnel::ui::ToggleGroup>();
  SceneObject& view = Objects::Create("Weapon", &content.transform());
  auto& item = view.AddComponent<GUIInventoryObj>();
  item.toggle = &view.AddComponent<quarnel::ui::Toggle>();
  // The prototype's toggle belongs to the list's group, which ties the choices in the list
  // together.
  item.toggle->SetGroup(list.toggleGroup);
  list.prototypes = {&item};
  window.inventoryList = &list;
  SceneObject& stats = Objects::Create("Stats", &window.weaponsPla->transform());
  window.weaponStats = &stats.AddComponent<GUIWeaponStats>();
  window.weaponStats->_weaponLvl =
      &Objects::Create("Level", &stats.transform()).AddComponent<quarnel::ui::Label>();
  window.weaponStats->_highlight =
      &Objects::Create("Strip", &stats.transform()).AddComponent<quarnel::ui::Image>();
  const quarnel::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  // One colour for each rarity, by position: 0 is red, 1 green and 2 blue. The highlight checks
  // below rely on this order.
  window.weaponStats->_rarities = {red, green, blue};
  canvas.finishWindow = &window;
  // Run weapons by key: 0 a common at level 0, 1 a legendary at level 1, 2 a rare of hero 1.
  auto weapons = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>();
  // Each tuple is id, key and level, and the rarity is the id modulo 100: 0 gives 0, 2 gives 2,
  // and 101 gives 1. The keys follow the order of insertion, so a list that is merely copied would
  // start with key 0.
  for (const auto& [id, key, level] : {std::tuple{0, 0, 0}, std::tuple{2, 1, 1}, std::tuple{101, 2, 0}}) {
    SaveControllerRecords::WeaponObj w;
    w.id = id;
    w.primaryId = key;
    w.level = level;
    w.rarity = id % 100;
    weapons->push_back(w);
  }
  contexts().totalGame->SetAllRewards(0, 0, weapons);
  contexts().totalGame->SetLocation(1, 1);
  RunHud();
  Step();
  contexts().game->isFinishGame(true);
  Step(2);

  ASSERT_TRUE(window.weaponsPla->activeSelf());
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0]->primaryId(), 1) << "the legendary is listed first";
  EXPECT_EQ(window.mainEntity()->resultWindow()->currentChoosenWeapon, 1);
  // Levels are stored from 0 and shown from 1, so level 1 reads "Level 2".
  EXPECT_EQ(window.weaponStats->_weaponLvl->text(), "Level 2");
  EXPECT_EQ(window.weaponStats->_highlight->color().b, blue.b);

  // Choosing the common in the list shows its stats.
  GUIInventoryObj* common = nullptr;
  // Looked up by key, because the position in the list depends on the sorting.
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (list[i]->primaryId() == 0) common = list[i];
  ASSERT_NE(common, nullptr);
  common->toggle->SetIsOn(true);
  Step();
  EXPECT_EQ(window.mainEntity()->resultWindow()->currentChoosenWeapon, 0);
  EXPECT_EQ(window.weaponStats->_weaponLvl->text(), "Level 1");
  EXPECT_EQ(window.weaponStats->_highlight->color().r, red.r);
}
}  // namespace

namespace {
TEST(BoosterText, PlaceholdersShowTheEffectFieldTimesAHundredInTheInvariantCulture) {
  struct Case {
    const char* text;
    const char* fields;
    const char* shown;
  };
  // A field is multiplied by 100 and put in without needless decimals: 0.1 gives 10 and 0.07 gives
  // 7. A number written as a string also works, every occurrence is replaced, and a placeholder
  // with no matching field stays as it is.
  for (const Case& c : {Case{"+{value}% health", R"({"value": 0.1})", "+10% health"},
                        Case{"+{damage}%", R"({"damage": 0.25})", "+25%"},
                        Case{"{value} and {value}", R"({"value": 0.07})", "7 and 7"},
                        Case{"{value}% chance", R"({"value": "0.5", "damageCoof": 2})", "50% chance"},
                        Case{"No placeholder", R"({"value": 0.2})", "No placeholder"},
                        Case{"{other} stays", R"({"value": 0.2})", "{other} stays"}})
    EXPECT_EQ(BoosterDescription(c.text, quarnel::Json::parse(c.fields)), c.shown) << c.text;
  // Text that is not a number is an error and does not end up in the description.
  EXPECT_THROW(BoosterDescription("{value}", quarnel::Json::parse(R"({"value": "lots"})")), quarnel::Error);
}

// Opens the booster window with three offers out of four boosters. The ids 3, 1, 2 differ from the
// slots 0, 1, 2, so a test can tell whether an id or merely a slot number was taken.
class BoosterWindowTest : public HudTest {
 protected:
  // Built from the harness in the base class, which is constructed before this member and
  // destroyed after it.
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  void SetUp() override {
    content.Put(SCRBoosterConfig::Parse(
        R"({"kind": "config", "type": "SCRBoosterConfig", "fields": {"allBoosters": [
             {"description": "A", "boosterAddTemplate": "BA"}, {"description": "B", "boosterAddTemplate": "BB"},
             {"description": "C", "boosterAddTemplate": "BC"}, {"description": "D", "boosterAddTemplate": "BD"}]}})",
        "test boosters"));
    CanvasObj& canvas = MakeCanvas();
    window = canvas.boosterChooseWindow;
    SceneObject& o = window->object();
    for (int i = 0; i < 3; ++i) {
      window->toggles.push_back(
          &Objects::Create("Toggle", &o.transform()).AddComponent<quarnel::ui::Toggle>());
      window->texts.push_back(&Objects::Create("Text", &o.transform()).AddComponent<quarnel::ui::Label>());
      window->icons.push_back(&Objects::Create("Icon", &o.transform()).AddComponent<quarnel::ui::Image>());
    }
    window->chooseBtn = &Objects::Create("Choose", &o.transform()).AddComponent<quarnel::ui::Button>();
    // Hidden once its parts are attached, so that the change to Booster is what shows it.
    o.SetActive(false);
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    RunHud();
    clean->Add(std::make_shared<UiEventSystems>(contexts()));
    contexts().game->ReplaceGameState(EState::Game);
    Step();
    // Comes before the state change below, since the window needs the offer when it opens.
    contexts().game->SetBoosterChoose(std::make_shared<std::vector<int>>(std::vector<int>{3, 1, 2}), 0);
    contexts().game->ReplaceGameState(EState::Booster);
    // As with the pause window, one frame opens it and the next lets it start.
    Step(2);
  }

  // The ids of the boosters the run has been given so far, empty when nothing was confirmed.
  std::vector<int> Added() {
    std::vector<int> ids;
    for (TotalGameEntity* e : contexts().totalGame->GetGroup(TotalGameMatcher::BoosterAdd()).GetEntities())
      ids.push_back(e->boosterAdd()->id);
    return ids;
  }
  std::vector<bool> On() {
    std::vector<bool> on;
    for (auto* toggle : window->toggles) on.push_back(toggle->isOn());
    return on;
  }

  GUIBoosterWindow* window = nullptr;
};

TEST_F(BoosterWindowTest, ConfirmingWithoutATouchTakesTheFirstOfferOnce) {
  ASSERT_TRUE(window->object().activeSelf());
  // The first toggle is on without any touch, which is why confirming at once has something to
  // take.
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
  window->chooseBtn->Click();
  Step();
  // Slot 0 holds id 3, so 3 is added and not 0.
  EXPECT_EQ(Added(), (std::vector<int>{3}));
  EXPECT_EQ(contexts().game->gameState()->state, EState::Game);
  window->chooseBtn->Click();  // late press while the window hides
  Step();
  EXPECT_EQ(Added(), (std::vector<int>{3}));
}

TEST_F(BoosterWindowTest, SelectingSlotTwoThenSlotZeroLeavesOnlySlotZero) {
  window->toggles[2]->SetIsOn(true);
  // The frame in between lets the window react and switch the other toggles off.
  Step();
  EXPECT_EQ(On(), (std::vector<bool>{false, false, true}));
  window->toggles[0]->SetIsOn(true);
  Step();
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
  window->chooseBtn->Click();
  Step();
  // Slot 2 holds id 2; had the earlier selection stuck, that id would appear here as well or
  // instead.
  EXPECT_EQ(Added(), (std::vector<int>{3}));
}
}  // namespace

namespace {
// A rewarded video that is ready and plays until the test says it was watched or skipped.
class HeldVideo final : public IRewardedVideo {
 public:
  bool HasVideo() override { return ready; }
  // Nothing is reported yet. The callback is kept so that a test can choose the moment of the
  // result, even after the window has moved on.
  void ShowReward(std::function<void()> onResult) override {
    watched = std::move(onResult);
    showing = true;
  }
  bool IsShowing() override { return showing; }
  // The video counts as over before the callback runs, so code called from it no longer sees it
  // showing. The callback is kept afterwards, which lets a test deliver the same result twice.
  void Finish() {
    showing = false;
    if (watched) watched();
  }
  // Closed before its end: nothing is called back.
  void Skip() { showing = false; }
  bool ready = true;
  bool showing = false;
  std::function<void()> watched;
};

// Puts a dead player with one revive left in front of the revive window, with HeldVideo as the
// video service. Game time stands and each frame is 0.25 s of real time, so four frames make one
// second of the countdown.
class ReviveWindowTest : public HudTest {
 protected:
  void SetUp() override {
    // Installed before the HUD runs, so the offer finds the video when it is set up. The service
    // keeps pointing at this member, and TearDown has to take it out before the fixture goes away.
    EconomyServices::Install(&video);
    CanvasObj& canvas = MakeCanvas();
    SceneObject& o = Objects::Create("Revive", &canvas.object().transform());
    o.SetActive(false);
    AddHideAnimator(o, "AnimatorEnableStateGODisable", 0.05f);
    window = &o.AddComponent<GUIRevive>();
    window->timeText = &Objects::Create("Time", &o.transform()).AddComponent<quarnel::ui::Label>();
    window->buyButton = &Objects::Create("Buy", &o.transform()).AddComponent<quarnel::ui::Button>();
    window->cancelButton = &Objects::Create("Cancel", &o.transform()).AddComponent<quarnel::ui::Button>();
    canvas.revive = window;
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    RunHud();
    clean->Add(std::make_shared<BuyCheckSystem>(contexts()));
    player = contexts().game->CreateEntity();
    player->isPlayer(true);
    player->AddId(7);
    player->AddRevive(1, false);
    // Health is 0 of 100; a successful revive is recognised later by the value 50, half of the
    // maximum.
    player->AddHealth(0, 100);
    player->AddDead(0);
    run = contexts().totalGame->CreateEntity();
    // The run carries its own revive count beside the player's, and this is the one the tests read
    // to see whether the revive was spent.
    run->AddRevive(1, false);
    contexts().game->ReplaceGameState(EState::Game);
    Step();
    quarnel::Time::SetTimeScale(0);
    h.SetFrameDelta(0.25);
    contexts().game->ReplaceGameState(EState::Revive);
    Step(3);  // opened, started, the offer set up
  }
  void TearDown() override {
    // The cast gives the null pointer the type IRewardedVideo*, which a bare nullptr would leave
    // open.
    EconomyServices::Install(static_cast<IRewardedVideo*>(nullptr));
    quarnel::Time::SetTimeScale(1);
  }
  EState state() { return contexts().game->gameState()->state; }

  HeldVideo video;
  GUIRevive* window = nullptr;
  GameEntity* player = nullptr;
  TotalGameEntity* run = nullptr;
};

TEST_F(ReviveWindowTest, CountsFiveSecondsOfRealTimeDownAndGivesUpByItself) {
  ASSERT_TRUE(window->mainEntity() && window->mainEntity()->hasReviveUi());
  std::vector<std::string> labels;
  int frames = 0;
  // Five seconds are 20 frames; the limit of 40 ends the loop if the countdown hangs, and the
  // state check below then fails.
  while (state() == EState::Revive && frames < 40) {
    // Read before each step and kept only on a change. The first label is already 4, because part
    // of the first second passed during SetUp and the text shows whole seconds.
    if (labels.empty() || labels.back() != window->timeText->text())
      labels.push_back(window->timeText->text());
    Step();
    ++frames;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_EQ(state(), EState::Finishing);
  // Giving up uses the offer just as reviving does: the count falls from 1 to 0 and the flag is
  // set, while the player stays dead.
  EXPECT_EQ(run->revive()->countRevives, 0);
  EXPECT_TRUE(run->revive()->usedRevive);
  EXPECT_TRUE(player->hasDead());
}

TEST_F(ReviveWindowTest, AWatchedVideoRevivesOnceAndTheClockStandsWhileItPlays) {
  window->buyButton->Click();
  Step();
  // The callback is empty until ShowReward has been called, so this shows that the press started
  // the video.
  ASSERT_TRUE(video.watched);
  const std::string shown = window->timeText->text();
  Step(40);  // ten seconds of real time while the video plays
  EXPECT_EQ(state(), EState::Revive);
  // Ten seconds are twice the countdown, so a clock that kept running would have ended the offer
  // long before this line.
  EXPECT_EQ(window->timeText->text(), shown);
  video.Finish();
  Step();
  EXPECT_EQ(state(), EState::Game);
  EXPECT_FALSE(player->hasDead());
  EXPECT_FLOAT_EQ(player->health()->value, 50);
  EXPECT_EQ(run->revive()->countRevives, 0);
  EXPECT_TRUE(run->revive()->usedRevive);
  bool immune = false;
  // One matching entity is enough: the revived player gets a buff against damage.
  for (GameEntity* e : contexts().game->GetGroup(GameMatcher::BuffImmun()).GetEntities())
    immune |= e != nullptr;
  EXPECT_TRUE(immune);
  // The same result arriving twice changes nothing more.
  player->ReplaceHealth(20, 100);
  video.Finish();
  Step();
  EXPECT_FLOAT_EQ(player->health()->value, 20);
}

TEST_F(ReviveWindowTest, AVideoResultAfterGivingUpIsDropped) {
  window->buyButton->Click();
  Step();
  ASSERT_TRUE(video.watched);
  // Cancelling works although the video is still showing and its callback has not been called.
  window->cancelButton->Click();
  Step();
  EXPECT_EQ(state(), EState::Finishing);
  // The callback still arrives but finds the offer closed; neither the state nor the player may
  // change.
  video.Finish();
  Step();
  EXPECT_EQ(state(), EState::Finishing);
  EXPECT_TRUE(player->hasDead());
  EXPECT_EQ(run->revive()->countRevives, 0);
}

TEST_F(ReviveWindowTest, ASkippedVideoLetsTheCountdownGoOnAndTheOfferCanBePaidAgain) {
  Step(4);  // one second gone: the label reads 3
  ASSERT_EQ(window->timeText->text(), "3");
  window->buyButton->Click();
  Step();
  ASSERT_TRUE(video.showing);
  // Twelve frames are 3 s, which would use up the remaining time if the clock ran.
  Step(12);
  EXPECT_EQ(window->timeText->text(), "3") << "the clock stands while the video shows";
  video.Skip();
  // Four frames are one more second, so the label goes from 3 to 2 and not further: the time spent
  // on the video is not made up.
  Step(4);
  EXPECT_EQ(window->timeText->text(), "2") << "and goes on after it was closed early";
  EXPECT_EQ(state(), EState::Revive);
  // A second try that is watched revives.
  window->buyButton->Click();
  Step();
  ASSERT_TRUE(video.showing);
  video.Finish();
  Step();
  EXPECT_EQ(state(), EState::Game);
  EXPECT_FALSE(player->hasDead());
}

TEST_F(ReviveWindowTest, WithoutAVideoTheCountdownGoesOn) {
  video.ready = false;
  window->buyButton->Click();
  // Thirty frames are 7.5 s, enough for the five seconds to run out after a press that started
  // nothing.
  Step(30);
  EXPECT_FALSE(video.watched);
  EXPECT_EQ(state(), EState::Finishing);
}
}  // namespace

namespace {
TEST_F(HudTest, PopUpSlidesOutHoldsAndComesBackIn2Point6SecondsOfGameTime) {
  SceneObject& o = Objects::Create("Money");
  auto& rect = o.AddComponent<quarnel::ui::RectTransform>();
  // The resting place is y 80 and the shown place y 0; x stays at 30 throughout, so the slide is
  // vertical only.
  rect.SetAnchoredPosition({30, 80});
  auto& field = o.AddComponent<HUDMoneyField>();
  int completed = 0;
  field.onComplete = [&completed] { ++completed; };
  h.SetFrameDelta(0.1);
  Step();
  field.Init(5);
  // Three frames of 0.1 s bring it out. After 21 more, at 2.4 s, it is still busy, and after
  // another 3, at 2.7 s, it is back, which encloses the 2.6 s from both sides.
  Step(3);  // 0.3 s out
  EXPECT_NEAR(rect.anchoredPosition().y, 0, 1e-3);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 30);
  Step(21);
  EXPECT_TRUE(field.Moving());
  EXPECT_EQ(completed, 0);
  Step(3);
  EXPECT_FALSE(field.Moving());
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(rect.anchoredPosition().y, 80, 1e-3);

  // Shown again while it goes back: it turns out again from where it is and finishes once.
  field.Init(9);
  // At 1.8 s the field is on its way back, and the new Init interrupts it there.
  Step(18);
  field.Init(12);
  // Six seconds are ample for the restarted pop-up. The total becomes 2 and not 3, so the
  // interrupted showing did not report its own end.
  Step(60);
  EXPECT_EQ(completed, 2);
  EXPECT_NEAR(rect.anchoredPosition().y, 80, 1e-3);
}
}  // namespace
