/*
 * Exercises the debug console from the bottom up: splitting and number parsing, then commands run
 * straight against the shared contexts, then the console window driven by simulated keys, touches
 * and typed text. ConsoleFixture sets up rendering without a display, the UI and developer mode;
 * ConsoleViewTest adds the console's content and one frame. Results are read back from the
 * contexts, the harness's captured log and the scene objects. Contexts, hooks, developer mode and
 * shader globals outlive a test, so TearDown has to put them back before the next one starts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/values/ProgressLimits.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "runtime/debug/CommandButton.h"
#include "runtime/debug/CommandParser.h"
#include "runtime/debug/ConsoleCommands.h"
#include "runtime/debug/ConsoleDebugComponent.h"
#include "runtime/debug/DebugTestBehaviours.h"
#include "runtime/debug/DeveloperMode.h"
#include "runtime/debug/FPSMeter.h"
#include "runtime/debug/MainDebug.h"
#include "runtime/debug/RegisterDebugTypes.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

using quarnel::LogType;

TEST(CommandParserTest, SplitsLowerCasedAtUnderscoresDroppingEmptyPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // Leading, trailing and doubled underscores leave no trace, so a command's parameters keep their
  // positions however it was typed. Text without a single piece gives an empty list, not a list
  // holding one empty string.
  const Case cases[] = {
      {"GiveWeapon_12", {"giveweapon", "12"}},
      {"giveweapon__12__3", {"giveweapon", "12", "3"}},
      {"_layer_8_", {"layer", "8"}},
      {"___", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommand(c.text), c.pieces) << c.text;
}

TEST(CommandParserTest, NumbersMustBeWholeDecimalIntegers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // The whole text has to be consumed: 12abc is refused rather than read as 12, and a leading
  // space is not skipped. 99999999999 does not fit a 32-bit int and gives no value instead of a
  // wrapped one.
  const Case cases[] = {{"12", 12},
                        {"-3", -3},
                        {"0", 0},
                        {"12abc", std::nullopt},
                        {"", std::nullopt},
                        {" 1", std::nullopt},
                        {"1.5", std::nullopt},
                        {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseWholeInt(c.text), c.value) << c.text;
}

TEST(FPSMeterTest, TruncatesFramesOverRealTimeSinceThePreviousRefresh) {
  // 599 frames in the 10 s since the previous refresh (timer = previous + 1 s) is 59.9 frames a second.
  EXPECT_EQ(FPSMeter::FramesPerSecond(599, 19.0, 10.0, 1.0f), 59);
  // The previous refresh is the timer less the interval: 2.0 - 1.0 = 1.0, so the 60 frames fall in
  // exactly 1 s.
  EXPECT_EQ(FPSMeter::FramesPerSecond(60, 2.0, 2.0, 1.0f), 60);
  // Here the previous refresh works out at 0.0 - 1.0 = -1.0, so one frame over 1.016 s is about
  // 0.98, which truncates to 0.
  EXPECT_EQ(FPSMeter::FramesPerSecond(1, 0.016, 0.0, 1.0f), 0)
      << "the first refresh comes in the first frame";
}

class ConsoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    quarnel::render::RegisterRenderTypes();
    quarnel::ui::RegisterUiTypes();
    RegisterDebugTypes();
    quarnel::render::RenderWorld::Of(h.engine()).Install(h.engine(), {quarnel::render::DisplayMode::None});
    quarnel::ui::UiSystem::Install(h.engine());
    // The console window and its page commands do nothing while developer mode is off, so the
    // tests need it on from the start.
    DeveloperMode::Set(true);
  }
  // This state is shared by the whole process and survives the harness. Hooks in particular may
  // capture a finished test's locals by reference, so they must not stay installed.
  void TearDown() override {
    DeveloperMode::Set(false);
    ConsoleHooks::installed() = {};
    quarnel::render::ShaderGlobals::Reset();
    contexts.Reset();
  }

  // The commands layer and post are never handed a camera; the tag marks this one as the main
  // camera for them to act on.
  quarnel::render::CameraComponent& MainCamera() {
    quarnel::SceneObject& o = quarnel::Objects::Create("Main Camera");
    o.SetTag("MainCamera");
    return o.AddComponent<quarnel::render::CameraComponent>();
  }

  // Two heroes, each with an empty inventory.
  void MakeInventory() {
    auto chars = std::make_shared<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>>();
    chars->push_back(std::make_shared<WeaponsEquipComponent::Character>());
    chars->push_back(std::make_shared<WeaponsEquipComponent::Character>());
    contexts.global->SetWeaponsEquip(chars);
  }

  quarnel::testing::EngineHarness h;
  Contexts& contexts = Contexts::sharedInstance();
  // Members initialise in declaration order, so this must stay below contexts, which it takes in
  // its constructor.
  ConsoleCommands commands{contexts};
};

TEST_F(ConsoleFixture, GiveWeaponAddsToTheWeaponsHeroInAnyLetterCase) {
  MakeInventory();
  // The hook's result picks the hero by index: weapon 12 has type 1 and therefore goes into
  // chars[1], while chars[0] must stay empty.
  ConsoleHooks::installed().weaponType = [](int id) { return id == 12 ? 1 : 0; };
  // Activated before the first command so that both are observed. The count is still 1 after two
  // commands, because a collector holds a changed entity once however often it changes.
  auto collector = contexts.global->CreateCollector(GlobalMatcher::WeaponsEquip());
  collector->Activate();

  commands.Run("GiveWeapon_12");
  commands.Run("giveweapon__12__3");
  const auto& weapons = (*contexts.global->weaponsEquip()->chars)[1]->weapons;
  ASSERT_EQ(weapons.size(), 2u);
  EXPECT_EQ(weapons.at(0).id, 12);
  EXPECT_EQ(weapons.at(0).level, 0);
  EXPECT_EQ(weapons.at(0).type, 1);
  EXPECT_EQ(weapons.at(1).level, 3);
  EXPECT_EQ(weapons.at(1).primaryId, 1) << "AddUnique takes the next free key";
  EXPECT_TRUE((*contexts.global->weaponsEquip()->chars)[0]->weapons.empty());
  EXPECT_EQ(collector->count(), 1u) << "WeaponsEquip was replaced so the savers react";
  // The command was typed as GiveWeapon_12, so finding this text shows that the log carries the
  // lower-cased form.
  EXPECT_TRUE(h.Logged(LogType::Log, "giveweapon_12"));
}

TEST_F(ConsoleFixture, GiveWeaponRefusesBadInputAndChangesNothing) {
  MakeInventory();
  // Two of the refusals come from the hook: for 99 it throws, which Run must turn into a logged
  // error instead of letting it escape, and for 5 it returns 7 where just indexes 0 and 1 exist.
  // The other two texts fail on a parameter that is not a whole number.
  ConsoleHooks::installed().weaponType = [](int id) -> int {
    if (id == 99) throw quarnel::Error("no weapon 99");
    return id == 5 ? 7 : 0;  // weapon 5 belongs to a hero the inventory lacks
  };
  for (const char* text : {"giveweapon_99", "giveweapon_5", "giveweapon_12abc", "giveweapon_1_x"}) {
    h.ClearLog();
    commands.Run(text);
    EXPECT_FALSE(h.LogOf(LogType::Error).empty()) << text;
  }
  commands.Run("giveweapon");  // too few parameters: nothing, silently
  for (const auto& c : *contexts.global->weaponsEquip()->chars) EXPECT_TRUE(c->weapons.empty());
}

// Levels the game's formulas cannot compute are refused (below the first) or become the last one.
TEST_F(ConsoleFixture, LevelsOutsideTheGamesRangeAreRefusedOrBecomeTheLast) {
  MakeInventory();
  ConsoleHooks::installed().weaponType = [](int) { return 0; };
  constexpr int lastLevel = ProgressLimits::kMaxLevel;
  constexpr int lastWeaponLevel = ProgressLimits::kMaxWeaponLevel;
  struct Case {
    const char* text;
    std::optional<int> level;        // the Global level afterwards; none: unchanged
    std::optional<int> weaponLevel;  // the given weapon's level; none: no weapon given
    LogType logged;
  };
  // The boundary is tested from both sides: 10000 is the last level and passes without a warning,
  // while 10001 is lowered to it with one. The smallest int parses correctly and is then refused
  // for being below the first level, so it logs an error, not a warning.
  const Case cases[] = {
      {"givelevel_2147483647", lastLevel, std::nullopt, LogType::Warning},
      {"givelevel_10001", lastLevel, std::nullopt, LogType::Warning},
      {"givelevel_10000", lastLevel, std::nullopt, LogType::Log},
      {"givelevel_0", std::nullopt, std::nullopt, LogType::Error},
      {"givelevel_-2147483648", std::nullopt, std::nullopt, LogType::Error},
      {"giveweapon_1_2147483647", std::nullopt, lastWeaponLevel, LogType::Warning},
      {"giveweapon_1_-1", std::nullopt, std::nullopt, LogType::Error},
  };
  for (const Case& c : cases) {
    // Each case starts from level 4, so a refused command shows up as a 4 that has not moved,
    // whatever the case before it did.
    contexts.global->ReplaceLevel(4, 9);
    // This reference is read again after Run, so the command must add to this very inventory.
    // Replacing the WeaponsEquip component may not swap in copied heroes.
    auto& weapons = (*contexts.global->weaponsEquip()->chars)[0]->weapons;
    weapons.clear();
    h.ClearLog();
    commands.Run(c.text);
    EXPECT_EQ(contexts.global->level()->value, c.level.value_or(4)) << c.text;
    // ASSERT rather than EXPECT, because the next check dereferences begin(), which is invalid on
    // an empty map.
    ASSERT_EQ(weapons.size(), c.weaponLevel ? 1u : 0u) << c.text;
    if (c.weaponLevel) {
      EXPECT_EQ(weapons.begin()->second.level, *c.weaponLevel) << c.text;
    }
    EXPECT_EQ(h.LogOf(LogType::Warning).size(), c.logged == LogType::Warning ? 1u : 0u) << c.text;
    EXPECT_EQ(h.LogOf(LogType::Error).size(), c.logged == LogType::Error ? 1u : 0u) << c.text;
  }
}

TEST_F(ConsoleFixture, CommandsOfAreasNotBuiltYetSaySo) {
  MakeInventory();
  // No hook is installed in this test, and both commands depend on one: giveweapon on weaponType,
  // notification on testNotification. The absence must give exactly one warning, no error and an
  // untouched inventory.
  for (const char* text : {"giveweapon_12", "notification"}) {
    h.ClearLog();
    commands.Run(text);
    EXPECT_TRUE(h.LogOf(LogType::Error).empty()) << text;
    const auto warnings = h.LogOf(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << text;
    EXPECT_NE(warnings[0].message.find("is not built yet"), std::string::npos) << warnings[0].message;
  }
  for (const auto& c : *contexts.global->weaponsEquip()->chars) EXPECT_TRUE(c->weapons.empty());
}

TEST_F(ConsoleFixture, LayerTogglesEachNamedLayerInOrder) {
  auto& camera = MainCamera();
  struct Case {
    const char* text;
    unsigned mask;
  };
  // Layer n is bit n of the mask. Toggling 8 twice restores it; 8 and 9 together clear 0x300,
  // leaving 0xFFFFFCFF; -1 wraps to bit 31 and 40 to bit 8. Toggles made before a bad parameter
  // stay in force, and the layers after it are not reached.
  const Case cases[] = {
      {"layer_8_8", 0xFFFFFFFFu}, {"layer_8_9", 0xFFFFFCFFu},   {"layer_-1", 0x7FFFFFFFu},  // taken modulo 32
      {"layer_40", 0xFFFFFEFFu},  {"layer_8_x_9", 0xFFFFFEFFu},  // toggles 8, then fails on x
      {"layer", 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    // -1 has all 32 bits set, so the first toggle of a layer clears its bit.
    camera.cullingMask = -1;
    commands.Run(c.text);
    EXPECT_EQ(static_cast<unsigned>(camera.cullingMask), c.mask) << c.text;
  }
}

TEST_F(ConsoleFixture, UnknownAndEmptyCommands) {
  commands.Run("abc");
  EXPECT_TRUE(h.Logged(LogType::Log, "No command: abc"));
  h.ClearLog();
  // Underscores alone split into no pieces, so there is no command name to look up and no "No
  // command" line follows the echoed text.
  commands.Run("___");
  ASSERT_EQ(h.log().size(), 1u) << "only the command text is logged";
  EXPECT_EQ(h.log()[0].message, "___");
}

// The player's health displays hear the command at once, not at the next hit.
TEST_F(ConsoleFixture, HealthCommandIsHeardByTheHealthListeners) {
  struct Bar : IGameHealthListener {
    void OnHealth(GameEntity*, float value, float maxValue) override { heard.push_back({value, maxValue}); }
    std::vector<std::pair<float, float>> heard;
  } bar;
  GameEntity* player = contexts.game->CreateEntity();
  player->isPlayer(true);
  player->AddHealth(10, 100);
  player->AddGameHealthListener(&bar);
  // Running the event system once and clearing the list drops whatever the set-up caused, so the
  // final comparison sees the command's own notification and nothing else. It expects {50, 50}
  // because health sets both the value and the maximum.
  GameHealthEventSystem events(contexts);
  events.Execute();
  bar.heard.clear();

  commands.Run("health_50");
  events.Execute();
  EXPECT_EQ(bar.heard, (std::vector<std::pair<float, float>>{{50, 50}}));
}

TEST_F(ConsoleFixture, StateCommands) {
  auto& camera = MainCamera();
  GameEntity* player = contexts.game->CreateEntity();
  player->isPlayer(true);
  player->AddHealth(10, 100);
  contexts.global->SetShop("2026-12-27", 3, {}, {}, {}, {}, {});
  auto& overlay = quarnel::Objects::Create("Overlay");
  auto& group = overlay.AddComponent<quarnel::ui::CanvasGroup>();
  auto& hud = overlay.AddComponent<MainDebug>();
  hud.group = &group;
  // The hook captures this local by reference. That is sound because TearDown clears the hooks
  // before another test can call them.
  int notified = 0;
  ConsoleHooks::installed().testNotification = [&] { ++notified; };

  commands.Run("health_50");
  EXPECT_FLOAT_EQ(player->health()->value, 50);
  EXPECT_FLOAT_EQ(player->health()->maxValue, 50);
  commands.Run("givelevel_7");
  EXPECT_EQ(contexts.global->level()->value, 7);
  EXPECT_EQ(contexts.global->level()->exp, 0);
  commands.Run("refreshday");
  EXPECT_EQ(contexts.global->shop()->timePrev, "");
  // debug flips a global shader keyword, so running it twice must end with the keyword off again.
  commands.Run("debug");
  EXPECT_TRUE(quarnel::render::ShaderGlobals::IsKeywordEnabled("DEBUGDEPTH"));
  commands.Run("debug");
  EXPECT_FALSE(quarnel::render::ShaderGlobals::IsKeywordEnabled("DEBUGDEPTH"));
  commands.Run("post");
  EXPECT_TRUE(camera.postProcessing);
  // hud is a toggle too, and the overlay starts switched on, so a single run hides it by bringing
  // the group's alpha to 0.
  commands.Run("hud");
  EXPECT_FALSE(hud.Activated());
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  commands.Run("notification");
  EXPECT_EQ(notified, 1);
  // Covers the whole sequence, since the log is not cleared between the commands.
  EXPECT_TRUE(h.LogOf(LogType::Error).empty());
}

class ConsoleViewTest : public ConsoleFixture {
 protected:
  // The base SetUp comes first, as it registers the component types and installs the UI that the
  // console is built on. The content is written before Instance() is first called. It is the real
  // file from the source tree, so editing the pages there can break these tests.
  void SetUp() override {
    ConsoleFixture::SetUp();
    h.WriteContent("ConsoleDebug.json", quarnel::testing::ReadSourceFile("content/ConsoleDebug.json"));
    console = &ConsoleDebugComponent::Instance();
    h.Step();
  }
  // Open means that page 0 is showing; a closed console reports -1 as its current window.
  bool Open() const { return console->currentWindow() == 0 && console->mainWindow->activeSelf(); }

  ConsoleDebugComponent* console = nullptr;
};

TEST_F(ConsoleViewTest, F12OpensThePageZeroAndCloseShutsIt) {
  EXPECT_FALSE(h.Logged(LogType::Error, ""));
  ASSERT_FALSE(Open());
  h.TapKey(quarnel::Key::F12);
  h.Step();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(console->windows[0]->activeSelf());
  EXPECT_FALSE(console->windows[1]->activeSelf());
  console->btnClose->Click();
  EXPECT_EQ(console->currentWindow(), -1);
  EXPECT_FALSE(console->mainWindow->activeSelf());
}

TEST_F(ConsoleViewTest, ThreeFingerSwipeOpensOnlyPastOneHundredFiftyPixels) {
  // Three fingers rest at x = 100, 200 and 300, and just the first one moves afterwards. The Step
  // after each move lets the console see every position in turn.
  for (int id = 1; id <= 3; ++id) h.PointerDown(id, {100.0f * id, 300});
  h.Step();
  h.PointerMove(1, {100, 400});  // +100
  h.Step();
  // The finger has now travelled 200 pixels but is back where it began. Summing the distance
  // regardless of direction would have opened the console here.
  h.PointerMove(1, {100, 300});  // -100
  h.Step();
  EXPECT_FALSE(Open());
  h.PointerMove(1, {100, 451});  // +151 in one direction
  h.Step();
  EXPECT_TRUE(Open());
}

TEST_F(ConsoleViewTest, TwoFingersNeverOpen) {
  h.PointerDown(1, {100, 100});
  h.PointerDown(2, {200, 100});
  h.Step();
  // The move is 300 pixels, twice the swipe threshold, so the missing third finger is the one
  // reason to stay shut.
  h.PointerMove(1, {100, 400});
  h.Step();
  EXPECT_FALSE(Open());
}

TEST_F(ConsoleViewTest, PlayersGameIgnoresKeyAndGestureAndCommands) {
  DeveloperMode::Set(false);
  h.TapKey(quarnel::Key::F12);
  h.Step();
  // Asking for a page directly is refused as well, not just the key.
  console->SetWindow(0);
  EXPECT_FALSE(Open());
  auto* page = console->windows[1]->GetComponent<CommandButton>();
  ASSERT_NE(page, nullptr);
  // Setting the command text directly skips the entry and its keyboard focus, so this tests the
  // button's own check of developer mode. The same text runs as soon as the mode is on.
  page->commandText->SetText("givelevel_3");
  page->Command();
  EXPECT_FALSE(contexts.global->hasLevel());
  DeveloperMode::Set(true);
  page->Command();
  EXPECT_EQ(contexts.global->level()->value, 3);
}

// What the game's own keyboard reads see each frame.
class KeyProbe final : public quarnel::Behaviour {
 public:
  int moves = 0;
  int cancels = 0;

 protected:
  // GetKey is true in each frame the key is held, so moves counts frames; GetButtonDown is true in
  // the frame of the press, so cancels counts presses.
  void Update() override {
    const quarnel::Input& input = quarnel::Engine::current().input();
    if (input.GetKey(quarnel::Key::W)) ++moves;
    if (input.GetButtonDown("Cancel")) ++cancels;
  }
};

TEST_F(ConsoleViewTest, TypedCommandsRunOnReturnAndTheirKeysStayOutOfTheGame) {
  GameEntity* player = contexts.game->CreateEntity();
  player->isPlayer(true);
  player->AddHealth(10, 100);
  auto& overlay = quarnel::Objects::Create("Overlay");
  auto& group = overlay.AddComponent<quarnel::ui::CanvasGroup>();
  auto& hud = overlay.AddComponent<MainDebug>();
  hud.group = &group;
  auto& probe = quarnel::Objects::Create("Game").AddComponent<KeyProbe>();

  h.TapKey(quarnel::Key::F12);
  h.Step();
  // F12 opens page 0; the entry used below sits on page 1.
  console->SetWindow(1);
  auto* page = console->windows[1]->GetComponent<CommandButton>();
  ASSERT_TRUE(page && page->entry);
  // Lays out the UI now, so that the entry's screen box is valid before the pointer is aimed at
  // its centre.
  quarnel::ui::UiSystem::Of(h.engine()).Prepare();
  quarnel::render::Rect box;
  ASSERT_TRUE(quarnel::ui::ScreenBox(*page->entry->object().GetComponent<quarnel::ui::RectTransform>(),
                                     console->object().GetComponent<quarnel::ui::Canvas>(), box));
  const quarnel::Vector2 centre{box.x + box.width / 2, box.y + box.height / 2};
  h.PointerDown(0, centre);
  h.Step();
  h.PointerUp(0, centre);
  ASSERT_TRUE(page->entry->isFocused()) << "a click on the entry gives it the keyboard";

  h.engine().input().QueueText("HUD");
  // W stays held from here until its release near the end, so the probe must ignore it through
  // several frames, including the one in which Escape takes the focus away.
  h.PressKey(quarnel::Key::W);
  h.PressKey(quarnel::Key::Return);
  h.Step();
  EXPECT_FALSE(hud.Activated()) << "Return ran the typed command";
  EXPECT_TRUE(h.Logged(LogType::Log, "hud"));

  // Return leaves the text in the entry, so three backspaces first erase HUD. The trailing line
  // break runs the command as the Return key does.
  h.engine().input().QueueText("\b\b\bhealth_500\n");
  h.Step();
  EXPECT_FLOAT_EQ(player->health()->value, 500);
  EXPECT_EQ(page->commandText->text(), "health_500");

  h.TapKey(quarnel::Key::Escape);
  h.Step();
  EXPECT_FALSE(page->entry->isFocused());
  EXPECT_EQ(probe.moves, 0) << "W typed into the entry does not move the hero";
  EXPECT_EQ(probe.cancels, 0) << "the Escape that leaves the entry opens no pause";
  EXPECT_TRUE(console->mainWindow->activeSelf());

  h.ReleaseKey(quarnel::Key::W);
  h.Step();
  // W had been down the whole time, so only a release and a new press can show that the game
  // receives keys again, with one count for one frame.
  h.PressKey(quarnel::Key::W);
  h.Step();
  EXPECT_EQ(probe.moves, 1) << "the game has its keyboard back";
}

TEST_F(ConsoleViewTest, MirrorsTheLogWithColoursAndKeepsTheLastLines) {
  quarnel::Log::Warning("careful");
  quarnel::Log::Error("broken");
  h.Step();
  const std::string& text = console->textField->text();
  EXPECT_NE(text.find("<color=yellow>careful</color>\n"), std::string::npos);
  EXPECT_NE(text.find("<color=red>broken</color>\n"), std::string::npos);

  for (int i = 0; i < 600; ++i) quarnel::Log::Message("line " + std::to_string(i));
  h.Step();
  EXPECT_EQ(console->logView().lineCount(), ConsoleLogView::MaxLines);
  EXPECT_EQ(console->textField->text().find("line 99\n"), std::string::npos);
  // rfind with position 0 can match nowhere but at the start, which makes it a test for a prefix.
  EXPECT_EQ(console->textField->text().rfind("line 100\n", 0), 0u) << "the oldest kept line comes first";
}

// A message logged mid-fight (an off-mesh wander point, say) must not cost the frame a heap allocation
// once the log and its label have held as long a text.
TEST_F(ConsoleViewTest, AFullLogMirrorsFurtherMessagesWithoutAllocating) {
  // A log of its own, separate from the console's, whose text goes straight to the console's
  // label. No frame is stepped, so the allocations counted come from these two alone.
  ConsoleLogView log;
  char message[48];
  const auto add = [&](std::size_t i) {
    // The zero-padded number gives all messages the same length. Once the log is full, each new
    // line replaces one of equal size and the text stops growing.
    const int n = std::snprintf(message, sizeof message, "wander point %05zu is off the mesh", i);
    // A string_view over the stack buffer keeps the test itself from allocating a string for each
    // message.
    log.Add(std::string_view(message, static_cast<std::size_t>(n)), LogType::Warning);
    console->textField->SetText(log.Text());
  };
  // Filling the log first lets its buffers and the label's reach full size; growth during this
  // warm-up is not counted.
  for (std::size_t i = 0; i < ConsoleLogView::MaxLines; ++i) add(i);
  const std::uint64_t before = quarnel::testing::AllocationCount();
  // 1000 further messages, numbers 500 to 1499, turn the full log over twice. The last 500 remain,
  // which is why the text starts at 01000.
  for (std::size_t i = ConsoleLogView::MaxLines; i < 3 * ConsoleLogView::MaxLines; ++i) add(i);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(console->textField->text().rfind("<color=yellow>wander point 01000 ", 0), 0u)
      << "the oldest kept line still comes first";
  EXPECT_NE(console->textField->text().find("wander point 01499 is off the mesh</color>\n"),
            std::string::npos);
}

TEST(CheckBehaviourTest, TogglesThePlaySceneGameTime) {
  // Without the fixture this test needs its own harness and has to reset the shared contexts
  // itself at the end. Its checks are all EXPECTs, which do not return early on a failure, so that
  // line is still reached.
  quarnel::testing::EngineHarness h;
  Contexts& contexts = Contexts::sharedInstance();
  auto& check = quarnel::Objects::Create("Check").AddComponent<Check>();
  check.UpdateO();
  EXPECT_FLOAT_EQ(contexts.game->timeDelta()->value, 0);
  check.UpdateO();
  EXPECT_FLOAT_EQ(contexts.game->timeDelta()->value, 1);
  check.UpdateO();
  EXPECT_FLOAT_EQ(contexts.game->timeDelta()->value, 0);
  EXPECT_FLOAT_EQ(contexts.game->timeDelta()->speed, -1);
  contexts.Reset();
}

}  // namespace
