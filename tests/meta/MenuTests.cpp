/*
 * Tests the menu's systems and fields on a small hand-built menu with three empty pages, a title,
 * a back button and a hero stand. A test changes a component in the global or ui context, steps
 * some frames and looks at the objects the systems moved, showed or relabelled. The fixture sets
 * up the catalogues and player data first, then the objects, then the systems that use both, and
 * ends on the main page, so this is where the tests begin. Its destructor undoes the setup while
 * the objects still exist.
 */
#include <string>
#include <vector>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/menu/CrossmenuController.h"
#include "meta/menu/DisplayFields.h"
#include "meta/menu/HeroPreviewSystems.h"
#include "meta/menu/Highlights.h"
#include "meta/menu/MainMenuText.h"
#include "meta/menu/MenuCatalogue.h"
#include "meta/menu/MenuControls.h"
#include "meta/windows/WindowSystems.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/SharedRootHeroCatalogue.h"

using quarnel::Objects;
using quarnel::SceneObject;
using State = CrossmenuControllerTypes::ECrossmenuState;

namespace {
// Two heroes whose first weapons are 0 and 10. The model path comes from the weapon id, so a
// weapon used in a test needs a matching template written by the fixture.
struct FakeHeroes final : IMenuCatalogue, SharedRootHeroCatalogue {
  int HeroCount() const override { return 2; }
  int FirstWeaponId(int hero) const override { return hero * 10; }
  std::string PlayerGo(int hero) const override { return "Hero" + std::to_string(hero); }
  std::string WeaponModel(int weaponId) const override { return "Test/Gun" + std::to_string(weaponId); }
};

// A window with nothing to set up, enough for the page logic to open and close.
class Page final : public GUICrossmenuWindow {
 protected:
  void Initialize() override {}
};

class MenuTest : public MetaFixture {
 protected:
  MenuTest() {
    MenuCatalogue::Install(&heroes);
    WeaponsEquipComponent::SetHeroCatalogue(&heroes);
    // The first weapons of both heroes, 0 and 10, and the extra weapon 3 that hero 0 gets below.
    for (int id : {0, 3, 10})
      h.WriteContent("Test/Gun" + std::to_string(id) + ".json",
                     R"({"kind": "template", "root": {"name": "Gun"}})");
    global().SetBackActions({}, std::make_shared<std::vector<std::function<void()>>>());
    global().SetChoosenHero(0);
    // Half of the 1200 experience level 1 needs, which the level bar test reads as 0.5.
    global().SetLevel(1, 600);
    global().SetDifficult(0);
    // The first value is the damage bonus, the fifth the skill bonus and the seventh the upgrade
    // count. With level 1 and a count of 1 there is no point to spend.
    global().SetLevelStats(0.07, 0.25, 0, 0, 0.1, 0, 1, -1);
    global().SetWeaponsEquip(
        std::make_shared<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>>());
    auto& hero0 = global().weaponsEquip()->GetChar(1);
    (void)hero0;
    // Gives hero 0 a second weapon, so the preview has something to change to.
    SaveControllerRecords::WeaponObj extra;
    extra.id = 3;
    extra.primaryId = 1;
    global().mutableWeaponsEquip()->GetChar(0).weapons.AddUnique(extra);

    stand = &Objects::Create("Stand").transform();
    backObject = &Objects::Create("Back");
    SceneObject& title = Objects::Create("Title");
    titleRect = &title.AddComponent<quarnel::ui::RectTransform>();
    titleLabel = &title.AddComponent<quarnel::ui::LocalizedLabel>();
    text = &title.AddComponent<MainMenuText>();
    text->txt = titleLabel;
    text->currentRect = titleRect;
    // The order fixes the row numbers used by Shown: 0 is the main menu, 1 the shop, 2 the
    // inventory. Other states have no row.
    for (State state : {State::MainMenu, State::Shop, State::Inventory}) {
      SceneObject& o = Objects::Create("Page");
      // Pages start hidden, so a page that shows was opened by the systems.
      o.SetActive(false);
      auto& page = o.AddComponent<Page>();
      windows.push_back({state, &page});
    }
    global_->Add(std::make_shared<WindowsFeature>(contexts()));
    clean->Add(std::make_shared<GlobalEventSystems>(contexts()));
    // The factory returns an owning pointer; release hands that ownership to the shared one.
    scene = std::shared_ptr<Feature>(
        CrossmenuController::CreateUiSystems(contexts(), nullptr, stand, backObject, text, windows)
            .release());
    RunTrees();
    // The first state is set once the systems are in place, and the step lets them open the main
    // page before a test body runs.
    ui().ReplaceCrossmenuState(State::MainMenu);
    Step();
  }
  ~MenuTest() override {
    // The systems are taken down first, while the stand, the windows and the fake heroes they were
    // given are still there.
    scene->DeactivateReactiveSystems();
    scene->TearDown();
    // The catalogues were given the address of a member of this fixture, so they are cleared
    // before that member is destroyed.
    MenuCatalogue::Install(nullptr);
    WeaponsEquipComponent::SetHeroCatalogue(nullptr);
  }

  // Stands in for a loaded hero: an asset entry under the stand, and a hand under which the
  // preview puts the weapon model.
  GameEntity* PreviewHero() {
    GameEntity* hero = contexts().game->CreateEntity();
    hero->AddLoadAsset("Player/Hero0", {}, {}, stand);
    hero->AddWeaponHolder(&Objects::Create("Hand", stand).transform());
    return hero;
  }
  int OpenSounds() { return contexts().audio->GetGroup(AudioMatcher::SetSound()).count(); }
  bool Shown(std::size_t row) {
    // A closing page can stay active for a while, so one with a pending close counts as closed.
    return windows[row].go->object().activeSelf() && !windows[row].go->closePending();
  }

  FakeHeroes heroes;
  quarnel::Transform* stand = nullptr;
  SceneObject* backObject = nullptr;
  quarnel::ui::RectTransform* titleRect = nullptr;
  quarnel::ui::LocalizedLabel* titleLabel = nullptr;
  MainMenuText* text = nullptr;
  std::vector<WindowObj> windows;
};

TEST_F(MenuTest, PageStateMachineOpensTheRowOfTheStateAndClosesTheOthers) {
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(backObject->activeSelf());
  ui().ReplaceCrossmenuState(State::Shop);
  Step(2);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(backObject->activeSelf());

  const int sounds = OpenSounds();
  // The same state set again is still a change to react to, so the page must not be skipped for
  // being open already.
  ui().ReplaceCrossmenuState(State::Shop);
  Step();
  EXPECT_TRUE(Shown(1)) << "the page shown opens again";
  EXPECT_EQ(OpenSounds(), sounds + 1) << "with its open sound again";

  // A state without a row closes the open page and opens none.
  ui().ReplaceCrossmenuState(State::Daily);  // no row yet
  Step(2);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
}

TEST_F(MenuTest, TitleFoldsSwapsItsKeyAndUnfolds) {
  struct Case {
    State state;
    const char* key;
  };
  for (const Case& c :
       {Case{State::Inventory, "Inventory"}, Case{State::HeroChoose, "Hero"}, Case{State::Craft, "Upgrade"},
        Case{State::Shop, "Shop"}, Case{State::Daily, "Dailies"}, Case{State::UpLevel, "Level"},
        Case{State::MainMenu, "Main Menu"}})
    EXPECT_STREQ(MainStateSystem::TitleKey(c.state), c.key);
  // Lets the title animation from the fixture's first state finish, so the fold measured next
  // belongs to the shop.
  Step(40);
  ui().ReplaceCrossmenuState(State::Shop);
  // Eight frames in, the title is already squeezed but not yet at the fold, so it still carries
  // the old key.
  Step(8);
  EXPECT_LT(titleRect->localScale().y, 1.0f);
  EXPECT_EQ(titleLabel->key(), "Main Menu") << "the key changes at the fold";
  Step(40);
  EXPECT_EQ(titleLabel->key(), "Shop");
  EXPECT_FLOAT_EQ(titleRect->localScale().y, 1.0f);
}

TEST_F(MenuTest, IdleVariantsCycleEveryEightSeconds) {
  UiEntity* preview = ui().CreateEntity();
  preview->AddAnimation(nullptr);
  preview->AddAnimationIdleState(0, 0);
  // At 0.25 s a frame, 32 frames make 8 seconds. The loop runs 6 * 32 + 4 = 196 frames, enough for
  // six changes with a little to spare.
  h.SetFrameDelta(0.25);
  std::vector<int> seen = {0};
  for (int frame = 0; frame < 6 * 32 + 4; ++frame) {
    Step();
    const int state = preview->animationIdleState()->state;
    // Records changes only, so the list is the starting 0 and six changes. After the start the
    // order 2, 1, 3 repeats and 0 does not return.
    if (state != seen.back()) seen.push_back(state);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 3, 2, 1, 3}));
}

TEST_F(MenuTest, PreviewWeaponFollowsTheShownHeroExceptOnTheCraftPage) {
  GameEntity* hero = PreviewHero();
  quarnel::Transform* hand = hero->weaponHolder()->holder;
  Step(2);
  ASSERT_TRUE(ui().hasChoosenObj());
  EXPECT_EQ(ui().choosenObj()->choosen, 0);
  ASSERT_EQ(hand->object().childCount(), 1u);
  EXPECT_TRUE(hand->object().child(0).activeSelf());

  ui().ReplaceChoosenObj(1);  // picked in the inventory
  Step();
  // Still one child: the new model must replace the old one under the hand, not join it.
  ASSERT_EQ(hand->object().childCount(), 1u) << "the other model went back to the pool";

  ui().ReplaceCrossmenuState(State::Craft);
  Step();
  // The address is kept, so a swap for another model would show even if the child count stayed at
  // one.
  quarnel::SceneObject* held = &hand->object().child(0);
  ui().ReplaceChoosenObj(0);
  Step();
  EXPECT_EQ(&hand->object().child(0), held) << "the craft page keeps the preview's weapon";

  // Leaves a choice other than the equipped weapon behind, so the 0 read below must come from the
  // return to the main page.
  ui().ReplaceChoosenObj(1);
  ui().ReplaceCrossmenuState(State::MainMenu);
  Step(2);
  EXPECT_EQ(ui().choosenObj()->choosen, 0) << "the main page shows the equipped weapon again";
}

TEST_F(MenuTest, CountersEndOnTheNewestValueInTheSpecifiedSteps) {
  auto& o = Objects::Create("Coins");
  auto& label = o.AddComponent<quarnel::ui::Label>();
  auto& field = o.AddComponent<GUIMoneyField>();
  field.text = &label;
  global().SetMoney(1000);
  h.SetFrameDelta(0.02);
  Step();
  EXPECT_EQ(label.text(), "1000") << "the first value shows at once";
  // Counts how often the text changes on the way to the target, not the frames it takes. The limit
  // of 200 frames ends the loop if the field does not arrive.
  auto stepsTo = [&](int target) {
    global().ReplaceMoney(target);
    int steps = 0;
    std::string last = label.text();
    for (int frame = 0; frame < 200 && field.shown() != target; ++frame) {
      Step();
      if (label.text() != last) ++steps;
      last = label.text();
    }
    return steps;
  };
  EXPECT_EQ(stepsTo(2000), 31);
  // A difference of 5 in five changes: small amounts count down one by one.
  EXPECT_EQ(stepsTo(1995), 5);
  // A spend and then a big gain: the second count takes over and the field ends on the balance.
  global().ReplaceMoney(1985);
  // Three frames leave the spend of 10 still being counted when the gain arrives, so the two
  // counts overlap.
  Step(3);
  global().ReplaceMoney(4985);
  Step(120);
  EXPECT_EQ(field.shown(), 4985);
  EXPECT_FALSE(field.counting());
}

TEST_F(MenuTest, LevelStageAndBonusFields) {
  auto& o = Objects::Create("Fields");
  auto& levelText = Objects::Create("Level", &o.transform()).AddComponent<quarnel::ui::Label>();
  auto& bar = Objects::Create("Bar", &o.transform()).AddComponent<quarnel::ui::Slider>();
  auto& level = o.AddComponent<GUILevelField>();
  level.text = &levelText;
  level.slider = &bar;
  auto& stageText = Objects::Create("Stage", &o.transform()).AddComponent<quarnel::ui::Label>();
  auto& stage = o.AddComponent<GUIStageField>();
  stage.txt = &stageText;
  auto& damage = Objects::Create("Damage", &o.transform()).AddComponent<quarnel::ui::Label>();
  auto& skill = Objects::Create("Skill", &o.transform()).AddComponent<quarnel::ui::Label>();
  auto& stats = o.AddComponent<GUIStatsController>();
  stats.damageTxt = &damage;
  stats.skillCooldownTxt = &skill;
  Step();
  EXPECT_EQ(levelText.text(), "1");
  // 600 of the 1200 that level 1 needs.
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  // Stages are stored from 0 and shown from 1, so difficulty 0 reads as 1 and the 4 set further
  // down reads as 5.
  EXPECT_EQ(stageText.text(), "1");
  EXPECT_EQ(damage.text(), "+7%");
  EXPECT_EQ(skill.text(), "-10%");

  auto& down = Objects::Create("Down").AddComponent<quarnel::ui::Button>();
  down.object().AddComponent<ClickStage>().stageDelta = -1;
  down.Click();
  Step();
  EXPECT_EQ(global().difficult()->difficulty, 0) << "never below the first stage";
  EXPECT_EQ(ClickStage::NextDifficulty(41, 1), 42) << "no upper bound";
  // 665 is half of the 1330 for level 2, so the bar stays at 0.5 only if it uses the new level's
  // need.
  global().ReplaceLevel(2, 665);
  global().ReplaceDifficult(4);
  Step();
  EXPECT_EQ(levelText.text(), "2");
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  EXPECT_EQ(stageText.text(), "5");
}

TEST_F(MenuTest, LevelBadgeIsLitWhileLevelPointsAreLeft) {
  auto& button = Objects::Create("LevelButton");
  auto& badgeObject = Objects::Create("Badge", &button.transform());
  auto& badge = button.AddComponent<LvlUpHighlight>();
  badge.go = &badgeObject;
  // Called by hand, so the badge has to be right from the start and not only after a later change.
  badge.Initialize();
  EXPECT_FALSE(badgeObject.activeSelf()) << "level 1 with one upgrade: no points";
  global().ReplaceLevel(2, 0);
  Step();
  EXPECT_TRUE(badgeObject.activeSelf());
  // The seventh value raises the upgrade count to 2, which uses up the point of level 2: 2 - 2 =
  // 0.
  global().ReplaceLevelStats(0.07, 0.25, 0, 0, 0.1, 0, 2, -1);
  Step();
  EXPECT_FALSE(badgeObject.activeSelf());
}
}  // namespace
