/*
 * Drives the shipped hero page by its buttons, from browsing and buying to closing and a restart.
 * Three values are kept apart: the page's browsed hero, the hero shown on the stand, and the
 * chosen hero in the global state. Browsing moves the first two, buying or choosing moves the
 * last, and closing the page sets the stand back to the chosen hero. The tests let frames pass
 * after each action before they read the result, because the views follow the state.
 */
#include <string>
#include <vector>

#include "meta/economy/GUIPriceField.h"
#include "meta/hero/HeroWindow.h"
#include "meta/windows/GUINoMoney.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "runtime/save/SaveController.h"

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "tests/meta/ShippedMenu.h"

namespace {
// The shipped hero page: hero 0 (the ranger) is opened, hero 1 (the knight) costs 1500 coins.
class HeroWindowFlow : public ShippedMenu {
 protected:
  // Looked up afresh on each call, so no pointer to the page is held across a relaunch.
  GUIChooseHero& Window() { return *At("MenuCanvas/HeroPage").GetComponent<GUIChooseHero>(); }
  bool Shown(quarnel::ui::Button* button) { return button->object().activeSelf(); }
  // The click is followed by two frames so that the page and its buttons have caught up before the
  // caller checks them.
  void Press(quarnel::ui::Button* button) {
    button->Click();
    Step(2);
  }
  int Browsed() {
    return ui().GetGroup(UiMatcher::GUIChooseHero()).GetSingleEntity()->gUIChooseHero()->currentHero;
  }
  std::string Name() { return Window().statistics->textName->text(); }
  std::string Localised(const char* key) { return quarnel::locale::Localization::Shared().Text(key); }
  // The model on the stand, once its view is bound.
  std::string OnStand() {
    std::vector<GameEntity*> heroes;
    Contexts::sharedInstance().game->GetGroup(GameMatcher::WeaponHolder()).GetEntities(heroes);
    // A hero being replaced can still be in the group while it waits for destruction, so such
    // entities are passed over, as are those with no asset yet. The result is empty when none
    // qualifies.
    for (GameEntity* e : heroes)
      if (!e->isDestroyEntity() && e->hasLoadAsset()) return e->loadAsset()->asset;
    return {};
  }
};
}  // namespace

TEST_F(HeroWindowFlow, BrowsingWrapsBuyingNeedsTheCoinsAndTheChosenHeroIsKeptAfterARestart) {
  Launch();
  // 1000 coins lie below the price of 1500, so the first attempt to buy must fail.
  global().ReplaceMoney(1000);
  Step();
  OpenPage("Hero");
  EXPECT_EQ(Browsed(), 0);
  EXPECT_EQ(Name(), Localised("hero_ranged_name"));
  EXPECT_FALSE(Shown(Window().chooseBtn)) << "the chosen hero offers no button";
  EXPECT_FALSE(Shown(Window().buyBtn));

  // With two heroes, a step either way from one lands on the other: 0 - 1 wraps to 1, and later 1
  // + 1 wraps to 0.
  Press(Window().prevBtn);
  EXPECT_EQ(Browsed(), 1) << "back from the first hero wraps to the last";
  EXPECT_EQ(ui().uiChooseHero()->choosenHero, 1) << "the stand follows the browse";
  EXPECT_EQ(Name(), Localised("hero_melee_name"));
  EXPECT_TRUE(Shown(Window().buyBtn));
  EXPECT_FALSE(Shown(Window().chooseBtn));
  EXPECT_EQ(Window().priceText->txt->text(), "1500");

  Press(Window().buyBtn);
  ASSERT_NE(GUINoMoney::Instance(), nullptr);
  EXPECT_TRUE(GUINoMoney::Instance()->object().activeInHierarchy()) << "1000 coins are not enough";
  EXPECT_EQ(global().money()->Value(), 1000);
  EXPECT_FALSE(global().weaponsEquip()->GetChar(1).opened);
  EXPECT_EQ(global().choosenHero()->choosenHero, 0);
  // The pop-up is closed before the second attempt, so that the page is in front again.
  GUINoMoney::Instance()->Close();

  // 2000 - 1500 leaves the 500 coins that the remaining checks, including those after the restart,
  // expect unchanged.
  global().ReplaceMoney(2000);
  Step();
  Press(Window().buyBtn);
  EXPECT_EQ(global().money()->Value(), 500);
  EXPECT_TRUE(global().weaponsEquip()->GetChar(1).opened);
  EXPECT_EQ(global().choosenHero()->choosenHero, 1) << "buying also chooses";
  EXPECT_FALSE(global().hasBoughtShop()) << "the hero page is no shop purchase";
  EXPECT_FALSE(Shown(Window().buyBtn));
  EXPECT_FALSE(Shown(Window().chooseBtn));

  Press(Window().nextBtn);
  EXPECT_EQ(Browsed(), 0) << "on from the last hero wraps to the first";
  EXPECT_TRUE(Shown(Window().chooseBtn)) << "opened and not chosen";
  Press(Window().chooseBtn);
  EXPECT_EQ(global().choosenHero()->choosenHero, 0);
  // Goes back to hero 1 and chooses it, so that the saved choice differs from the starting hero 0
  // and the restart proves something.
  Press(Window().prevBtn);
  Press(Window().chooseBtn);
  EXPECT_EQ(global().choosenHero()->choosenHero, 1);
  EXPECT_EQ(global().money()->Value(), 500) << "an opened hero is chosen for free";

  // Escape closes the page; the 30 frames leave time for the closing and for the stand's model to
  // settle.
  h.TapKey(quarnel::Key::Escape);
  Step(30);
  EXPECT_EQ(ui().uiChooseHero()->choosenHero, 1);
  EXPECT_EQ(OnStand(), "Player/HeroMelee");

  // The choice is read from both the global component and the save's progress, since the restarted
  // game must agree in the two places.
  QuitAndLaunch();
  EXPECT_EQ(global().choosenHero()->choosenHero, 1);
  EXPECT_EQ(SaveController::Instance().GameProgress.currentChar, 1) << "the next run plays it";
  EXPECT_TRUE(global().weaponsEquip()->GetChar(1).opened);
  EXPECT_EQ(global().money()->Value(), 500);
  EXPECT_EQ(OnStand(), "Player/HeroMelee");
}

TEST_F(HeroWindowFlow, ClosingThePageAfterBrowsingPutsTheChosenHeroBackOnTheStand) {
  Launch();
  OpenPage("Hero");
  // Only the browse moves here. Hero 1 is neither bought nor chosen, so closing must bring hero 0
  // back.
  Press(Window().nextBtn);
  Step(3);
  EXPECT_EQ(OnStand(), "Player/HeroMelee") << "the browsed hero stands in";
  h.TapKey(quarnel::Key::Escape);
  Step(30);
  EXPECT_EQ(ui().uiChooseHero()->choosenHero, 0);
  EXPECT_EQ(OnStand(), "Player/HeroRanged");
}

// The hero on the stand holds its equipped weapon and cycles through its idle variants.
TEST_F(HeroWindowFlow, ThePreviewHoldsTheEquippedWeaponAndPlaysTheIdleVariants) {
  Launch();
  Step(3);
  // The sizes of the models active in the preview hero's hand.
  auto held = [] {
    std::vector<float> scales;
    std::vector<GameEntity*> heroes;
    Contexts::sharedInstance().game->GetGroup(GameMatcher::WeaponHolder()).GetEntities(heroes);
    for (GameEntity* hero : heroes) {
      if (hero->isDestroyEntity()) continue;
      const quarnel::Transform& hand = *hero->weaponHolder()->holder;
      for (std::size_t i = 0; i < hand.childCount(); ++i)
        if (hand.GetChild(i).object().activeSelf()) scales.push_back(hand.GetChild(i).lossyScale().x);
    }
    return scales;
  };
  ASSERT_EQ(held().size(), 1u) << "one weapon model in the hand";
  EXPECT_NEAR(held()[0], 1.0f, 1e-4f) << "the model keeps its own size in a small hand";
  // Another hero and back: the pooled model comes back at the same size.
  ui().ReplaceUiChooseHero(1);
  Step(3);
  ui().ReplaceUiChooseHero(0);
  Step(3);
  ASSERT_EQ(held().size(), 1u);
  EXPECT_NEAR(held()[0], 1.0f, 1e-4f);

  std::vector<GameEntity*> heroes;
  Contexts::sharedInstance().game->GetGroup(GameMatcher::WeaponHolder()).GetEntities(heroes);
  ASSERT_EQ(heroes.size(), 1u);
  quarnel::Animator* animator = heroes.front()->animation()->animator;
  ASSERT_NE(animator, nullptr);
  std::vector<int> seen = {animator->GetInteger("IdleType")};
  // At 0.25 s a frame, 34 frames make 8.5 s between samples, long enough for the idle variant to
  // have changed each time.
  h.SetFrameDelta(0.25);
  for (int step = 0; step < 4; ++step) {
    Step(34);
    seen.push_back(animator->GetInteger("IdleType"));
  }
  // The first entry was read before the time steps, the other four after them. The exact order is
  // part of the check, so a change in the timing or in the choice of variant shows here.
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 3, 2}));
  // An animator parameter missing from the controller would be reported in the log and not by a
  // failed call, so the log is searched as well.
  for (const auto& m : h.log()) EXPECT_EQ(m.message.find("does not exist"), std::string::npos) << m.message;
}
