/*
 * Runs the shipped main menu in a test engine and drives it through its buttons and the back key,
 * checking page changes, popups, saved weapons, layout and pictures. Start copies the content,
 * restarts the engine, sets up drawing and contexts, loads the scene and then reads the log for
 * errors. Whatever must be in place when the menu loads, such as a save or a reported stage
 * failure, has to be set before Start; money, level and language are changed after it. Picture
 * checks need GL, while the remaining checks run without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/config/CombatConfig.h"
#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "meta/RegisterMeta.h"
#include "meta/craft/GUICraft.h"
#include "meta/economy/PriceCheck.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/windows/GUINoMoney.h"
#include "meta/windows/GUIStageNotBuilt.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/save/SaveController.h"
#include "services/ServicesButtons.h"
#include "tests/meta/GoldenShot.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

using quarnel::Objects;
using quarnel::SceneObject;

namespace {
using quarnel::testing::SourceDir;

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are, since the content tree is copied whole and may hold
  // more than text. A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The shipped menu over a headless engine; with `gl`, drawn at 1280x720 when the machine has GL.
class MenuScene : public ::testing::Test {
 protected:
  // May run several times in one test, as the language and window size loops do, and builds a new
  // engine and menu each time. Its ASSERT leaves only this function, so the calling test goes on
  // after a failed scene load.
  void Start(bool gl, int width = 1280, int height = 720) {
    // The types are registered before the scene is loaded, since the scene's objects are made from
    // them.
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    RegisterMeta(GameRegistry::global());
    RegisterServicesTypes();  // the settings window carries the games-service buttons
    const std::filesystem::path content = SourceDir() / "content";
    for (const auto& file : std::filesystem::recursive_directory_iterator(content))
      if (file.is_regular_file())
        h.WriteContent(std::filesystem::relative(file.path(), content).generic_string(),
                       ReadFile(file.path()));
    // The restart comes after the copying, so the new engine starts with the full content tree.
    h.RestartEngine();
    auto& render = quarnel::render::RenderWorld::Of(h.engine());
    // Cleared here because an earlier Start in the same test may have set it.
    drawn = false;
    if (gl) {
      try {
        render.Install(h.engine(),
                       {quarnel::render::DisplayMode::Headless, width, height, false, false, "menu"});
        drawn = render.device()->hasGl();  // headless falls back to drawing nothing without a GL context
      } catch (const quarnel::Error&) {
      }
    }
    // Reached in three cases: no drawing was asked for, Install threw, or it came up without GL.
    // The menu then runs with the same screen size but no picture.
    if (!drawn) render.Install(h.engine(), {quarnel::render::DisplayMode::None, width, height});
    quarnel::ui::UiSystem::Install(h.engine());
    quarnel::ui::UiSystem::Of(h.engine())
        .SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    // The contexts are emptied before the catalogues are installed into the global one; the other
    // way round, the reset would come after the install.
    Contexts::sharedInstance().Reset();
    InstallCombatCatalogues(ContentCatalogue::current(), *Contexts::sharedInstance().global);
    ASSERT_TRUE(h.LoadScene("MainMenu"));
    h.Step(3);
    // The hero models are the combat area's; anything else that fails is the menu's.
    for (const auto& m : h.log()) {
      if (m.type == quarnel::LogType::Error || m.type == quarnel::LogType::Exception) {
        // The check for an empty string matters: find with an empty text matches at position 0, so
        // without it every error would count as expected.
        const bool expected = !expectedError.empty() && m.message.find(expectedError) != std::string::npos;
        if (!expected) {
          EXPECT_NE(m.message.find("Player/"), std::string::npos) << m.message;
        }
      }
    }
  }

  SceneObject& Find(const std::string& name) {
    SceneObject* o = Objects::Find(name);
    // Throwing ends the test with the missing name in the message instead of a null dereference
    // further on.
    if (!o) throw quarnel::Error("no object " + name);
    return *o;
  }
  quarnel::ui::Button& PageButton(const std::string& page) {
    // Looks only among the direct children of Pages, so an object of the same name elsewhere in
    // the menu is not taken for the page button.
    SceneObject& pages = Find("Pages");
    for (std::size_t i = 0; i < pages.childCount(); ++i)
      if (pages.child(i).name() == page) return *pages.child(i).GetComponent<quarnel::ui::Button>();
    throw quarnel::Error("no page button " + page);
  }
  // Gives the key and not the translated text, so the comparison holds in whichever language is
  // set.
  std::string Title() { return Find("Title").GetComponent<quarnel::ui::LocalizedLabel>()->key(); }
  // The screen against its golden, every label on it probed; skipped without GL.
  void Shot(const std::string& name) {
    // Done before the skip below, so the toggles are checked on machines without GL too.
    for (const quarnel::ui::Canvas* canvas : Objects::FindAllOfType<quarnel::ui::Canvas>())
      if (canvas->isRootCanvas()) ExpectTogglesFrameTheirLabels(canvas->object());
    // The skip returns from Shot alone. The test body runs on, and a later failure still makes the
    // test fail.
    if (!drawn) GTEST_SKIP() << "no GL here: the screen was not compared with " << name;
    std::vector<quarnel::testing::ImageProbe> probes;
    for (const quarnel::ui::Canvas* canvas : Objects::FindAllOfType<quarnel::ui::Canvas>())
      if (canvas->isRootCanvas())
        for (quarnel::testing::ImageProbe& probe : LabelProbes(canvas->object(), 1280, 720))
          probes.push_back(probe);
    // The golden and the probes are laid out for 1280x720, the default size of Start, so a test
    // that takes shots has to keep that size.
    ExpectScreenMatchesGolden(name, 1280, 720, probes);
  }

  quarnel::testing::EngineHarness h;
  bool drawn = false;
  std::string expectedError;  // a logged error the test asks for
};

TEST_F(MenuScene, EveryPageOpensFromItsButtonAndTheBackKeyReturnsToTheMainPage) {
  Start(false);
  ASSERT_TRUE(Find("MainPage").activeSelf());
  // The hero on its stand (its weapon follows once the inventory loads WeaponsEquip).
  EXPECT_EQ(Contexts::sharedInstance().game->GetGroup(GameMatcher::WeaponHolder()).count(), 1);
  EXPECT_EQ(Title(), "Main Menu");
  EXPECT_EQ(Objects::Find("Back"), nullptr) << "no back button on the main page";
  // One string serves three times: as the name of the button, as the start of the panel's name and
  // as the title key. A hidden panel shows here as a null from Objects::Find.
  for (const char* page : {"Inventory", "Hero", "Upgrade", "Shop", "Dailies", "Level"}) {
    SCOPED_TRACE(page);
    PageButton(page).Click();
    h.Step(30);
    EXPECT_TRUE(Objects::Find(std::string(page) + "Page") != nullptr) << "its panel shows";
    EXPECT_EQ(Objects::Find("MainPage"), nullptr) << "the main page hid";
    EXPECT_EQ(Title(), page);
    EXPECT_NE(Objects::Find("Back"), nullptr);
    h.TapKey(quarnel::Key::Escape);
    h.Step(30);
    EXPECT_EQ(Objects::Find(std::string(page) + "Page"), nullptr);
    // An ASSERT, because the next round starts from the main page and would only report follow-up
    // failures without it.
    ASSERT_NE(Objects::Find("MainPage"), nullptr);
    EXPECT_EQ(Title(), "Main Menu");
  }
}

TEST_F(MenuScene, TooLittleMoneyShowsTheNoMoneyPopupOverTheMenu) {
  Start(true);
  GlobalContext& global = *Contexts::sharedInstance().global;
  global.ReplaceMoney(40);
  h.Step(60);
  Shot("menu-main");
  // A price of 100 against a balance of 40: the check refuses the purchase and also brings up the
  // popup looked at below.
  EXPECT_FALSE(SetCheckSystem({"100", EShopCurrency::Coins}, global));
  h.Step(3);
  GUINoMoney* popup = GUINoMoney::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->object().activeInHierarchy());
  EXPECT_TRUE(Find("Coins").activeSelf());
  Shot("menu-no-money");
  popup->Close();
  EXPECT_FALSE(popup->object().activeSelf());
}
// A run that ended because its stage could not be built: the menu it returns to says so, once.
TEST_F(MenuScene, TheMenuSaysWhenTheStageCouldNotBeBuilt) {
  // Reported before Start, as the menu picks the report up while it loads. The report has to
  // outlive the engine restart and the context reset in between.
  GameController::ReportStageNotBuilt();
  Start(true);
  GUIStageNotBuilt* notice = GUIStageNotBuilt::Instance();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->object().activeInHierarchy());
  h.Step(30);
  Shot("menu-stage-not-built");
  const auto* text = notice->object().GetComponentInChildren<quarnel::ui::Label>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text().find("could not be built"), std::string::npos) << text->text();
  notice->Close();
  EXPECT_FALSE(notice->object().activeSelf());
  // The notice has already taken the report, so a second take finds nothing and the next menu
  // stays quiet.
  EXPECT_FALSE(GameController::TakeStageNotBuilt()) << "told once";
}

// An older or damaged save naming a weapon the content lacks: the menu opens, the inventory shows the other
// weapons, one error names the unknown one, and its record is still in the save after it is written again.
TEST_F(MenuScene, ASavedWeaponTheContentLacksIsLeftOutOfTheInventoryAndKept) {
  const std::string key = SaveController::KeyOf<SaveController::Progress>("GameProgress");
  // Three records with primary ids 0, 1 and 2, the middle one with the unknown weapon id. They go
  // into the engine that exists before Start and are flushed, so the restarted one reads them.
  h.engine().preferences().SetString(
      key, R"({"allWeapons":[{"type":0,"id":0,"level":0,"primaryId":0},)"
           R"({"type":0,"id":987654,"level":5,"primaryId":1},{"type":0,"id":1,"level":2,"primaryId":2}],)"
           R"("currentChar":0,"equiped":[0],"charListOpen":[true],"level":1,"progressSet":true})");
  ASSERT_TRUE(h.engine().preferences().Flush());
  // Must be set before Start, which goes through the log itself at its end.
  expectedError = "987654";
  Start(false);
  EXPECT_EQ(h.LogOf(quarnel::LogType::Error).size(), 1u);
  PageButton("Inventory").Click();
  h.Step(30);
  ASSERT_NE(Objects::Find("InventoryPage"), nullptr) << "the inventory opens";
  const auto lists = Objects::FindAllOfType<GUIInventoryList>();
  ASSERT_FALSE(lists.empty());
  std::vector<int> shown;
  // Inactive cells are passed over, so the result holds the weapons a player would see. The ids
  // are sorted afterwards because their order is not what is tested.
  for (std::size_t i = 0; i < lists[0]->Count(); ++i)
    if ((*lists[0])[i]->object().activeSelf()) shown.push_back((*lists[0])[i]->primaryId());
  std::sort(shown.begin(), shown.end());
  // Primary ids, not weapon ids: 0 and 2 belong to weapons 0 and 1, and the missing 1 is the
  // unknown weapon's.
  EXPECT_EQ(shown, (std::vector<int>{0, 2}));
  h.TapKey(quarnel::Key::Escape);
  h.Step(30);

  SaveController::Save();
  ASSERT_TRUE(h.engine().preferences().Flush());
  // The restart makes the check below read what was written rather than what was still in memory.
  h.RestartEngine();
  const auto& weapons = *SaveController::Instance().GameProgress.allWeapons;
  const auto kept =
      std::find_if(weapons.begin(), weapons.end(), [](const auto& w) { return w.id == 987654; });
  ASSERT_NE(kept, weapons.end()) << "the unknown weapon left the save";
  EXPECT_EQ(kept->level, 5);
  EXPECT_EQ(kept->primaryId, 1);
  for (const int id : {0, 1})
    EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(), [id](const auto& w) { return w.id == id; }))
        << id;
}

// A run leaves its location's sky behind; the menu clears to its own colour whatever the last sky was.
TEST_F(MenuScene, TheMenuBackgroundStaysItsOwnAfterARunSetALocationsSky) {
  Start(true);
  // In the test body itself the skip does end the test, as there is no picture to read pixels
  // from.
  if (!drawn) GTEST_SKIP() << "no GL";
  auto& render = quarnel::render::RenderWorld::Of(h.engine());
  quarnel::render::Material* ember = render.loadMaterial("Levels/Ember/Materials/Sky");
  ASSERT_NE(ember, nullptr);
  // A copy of the loaded material, so the global setting does not point at the one the render
  // world handed out.
  quarnel::render::RenderSettings::skybox = std::make_shared<quarnel::render::Material>(*ember);
  h.Step(2);
  const quarnel::render::Image screen = quarnel::render::CaptureScreen();
  // The skybox is a global setting. It is cleared before the first ASSERT, so a failure there
  // cannot leave this sky to later tests.
  quarnel::render::RenderSettings::skybox.reset();
  ASSERT_EQ(screen.width, 1280);
  // Between the page buttons and the hero: only the background.
  for (const int y : {100, 360, 620}) {
    const std::uint8_t* pixel = screen.at(400, y);
    const int navy[3] = {23, 28, 43};  // the menu camera's background colour
    // Three steps of 255 are allowed per channel for rounding on the way to the screen.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], navy[c], 3) << "row " << y << " channel " << c;
  }
}

// Every page, drawn in both languages: the texts fit their boxes without cut words or overlapping lines.
TEST_F(MenuScene, EveryPageInEnglishAndRussian) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    Start(true);
    // Set after Start, so the restart and scene load in there cannot undo the choice.
    quarnel::locale::Localization::Shared().ChangeLanguage(std::string(language) == "en" ? "en-US" : "ru-RU");
    Contexts::sharedInstance().global->ReplaceLevel(3, 0);  // points to spend: the level page offers bonuses
    h.Step(30);
    Shot(std::string("menu-main-") + language);
    for (const char* page : {"Inventory", "Hero", "Upgrade", "Shop", "Dailies", "Level"}) {
      SCOPED_TRACE(page);
      PageButton(page).Click();
      h.Step(60);
      Shot(std::string("menu-") + page + "-" + language);
      if (std::string(page) == "Upgrade") {
        // Choosing the feed: nothing fed yet, so the forge shows it cannot be used.
        GUICraft* craft = Objects::FindAllOfType<GUICraft>().at(0);
        craft->upgradeBtn->Click();
        h.Step(10);
        EXPECT_FALSE(craft->mealBtn->interactable());
        Shot(std::string("menu-Upgrade-feed-") + language);
      }
      h.TapKey(quarnel::Key::Escape);
      h.Step(30);
    }
    Find("SettingsButton").GetComponent<quarnel::ui::Button>()->Click();
    h.Step(60);
    Shot(std::string("menu-settings-") + language);
  }
  // The localisation table is shared by the whole process, so the language is put back for the
  // tests that follow.
  quarnel::locale::Localization::Shared().ChangeLanguage("en-US");
}

TEST_F(MenuScene, TheCanvasScalesSoEveryControlStaysOnScreenAtOtherWindowSizes) {
  struct Size {
    int width, height;
  };
  // The shapes differ on purpose: 4:3 is narrower than the 16:9 of the other tests, 2560x1080 is
  // wider, and 1920x1080 has the same shape at another scale.
  for (const Size size : {Size{800, 600}, Size{1920, 1080}, Size{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Start(false, size.width, size.height);
    for (const char* name : {"Play", "Bonuses", "Stage", "Level", "Coins", "Crystals", "Title", "Pages"}) {
      const auto corners = Find(name).GetComponent<quarnel::ui::RectTransform>()->worldCorners();
      for (const quarnel::Vector3& c : corners) {
        // Half a pixel of slack keeps a control that sits exactly on the edge from failing through
        // float rounding.
        EXPECT_GE(c.x, -0.5f) << name;
        EXPECT_GE(c.y, -0.5f) << name;
        EXPECT_LE(c.x, size.width + 0.5f) << name;
        EXPECT_LE(c.y, size.height + 0.5f) << name;
      }
    }
    // The two columns never meet the stage selector's corner or each other.
    const auto pages = Find("Pages").GetComponent<quarnel::ui::RectTransform>()->worldCorners();
    const auto bonuses = Find("Bonuses").GetComponent<quarnel::ui::RectTransform>()->worldCorners();
    const auto stage = Find("Stage").GetComponent<quarnel::ui::RectTransform>()->worldCorners();
    // Corner 0 is read as bottom left, 1 as top left and 2 as top right, with y growing upwards.
    // So the right edge of the pages lies left of the bonuses, whose bottom lies above the top of
    // the stage selector.
    EXPECT_LT(pages[2].x, bonuses[0].x);
    EXPECT_GT(bonuses[0].y, stage[1].y);
  }
}
}  // namespace
