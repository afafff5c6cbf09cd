/*
 * Plays through the craft window on the shipped menu with clicks, then checks the window's
 * component, the hero's weapons, the money and the save. In state 0 the player chooses the weapon
 * to upgrade; the upgrade button leads to state 1, where weapons move between the offer and the
 * feed until their experience covers the need and the meal button pays. Weapons are told apart by
 * a key, given in the order they are added, while the id names the catalogue entry. Results are
 * read after a Step, so the click helpers include one.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/craft/GUICraft.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/menu/GUIStatField.h"
#include "meta/windows/GUINoMoney.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/ShippedMenu.h"

namespace {
// The shipped catalogue's first pack: id 0 the common pistol (the starting weapon, key 0), id 1 rare,
// id 2 legendary.
class CraftWindowFlow : public ShippedMenu {
 protected:
  GUICraft& Window() { return *At("MenuCanvas/UpgradePage").GetComponent<GUICraft>(); }
  GUICraftComponent& Craft() {
    UiEntity* entity = Window().mainEntity();
    // Throwing fails the test with a readable message rather than going on through a null pointer.
    if (!entity || !entity->hasGUICraft()) throw std::runtime_error("the craft window has no entity");
    return *entity->mutableGUICraft();
  }
  static std::vector<int> Keys(const std::vector<SaveControllerRecords::WeaponObj>& weapons) {
    std::vector<int> keys;
    for (const auto& weapon : weapons) keys.push_back(weapon.primaryId);
    return keys;
  }
  std::vector<int> Offer() { return Keys(*Craft().stashWeapons); }
  std::vector<int> Feed() { return Keys(*Craft().mealWeapons); }
  // The keys a list shows, in its order.
  static std::vector<int> Shown(GUIInventoryList& list) {
    std::vector<int> keys;
    // Inactive views are skipped, since the list can hold more views than it shows at the moment.
    for (std::size_t i = 0; i < list.Count(); ++i)
      if (list[i]->object().activeSelf()) keys.push_back(list[i]->primaryId());
    return keys;
  }
  // A click on the view of `key` in a list of the window.
  void Pick(GUIInventoryList* list, int key) {
    for (std::size_t i = 0; i < list->Count(); ++i)
      if ((*list)[i]->object().activeSelf() && (*list)[i]->primaryId() == key) {
        (*list)[i]->toggle->Click();
        // The click can move the weapon to the other list, so the loop must not go on with its old
        // index after this step.
        Step();
        return;
      }
    throw std::runtime_error("no view of key " + std::to_string(key));
  }
  void Press(quarnel::ui::Button* button) {
    button->Click();
    Step();
  }
  // This puts a request into the world, and the tests run a few steps before they rely on the
  // weapon and its key.
  void Add(int weaponId, int level) { global().CreateEntity()->AddWeaponToInventory(0, weaponId, level); }
  WeaponsEquipComponent::Character& Hero() { return global().mutableWeaponsEquip()->GetChar(0); }
  int LevelOf(int key) { return Hero().weapons.at(key).level; }
  // The craft count is read from position 1 of the daily list, so it depends on the order of the
  // shipped tasks.
  int CraftsToday() { return (*global().dailyTask()->dailies)[1].value; }
};

TEST_F(CraftWindowFlow, FeedingThreeCommonsPaysTheCoinsRaisesTheLevelAndIsKeptAfterARestart) {
  Launch();
  Add(0, 0);  // keys 1, 2, 3: commons worth 20 each
  Add(0, 0);
  Add(0, 0);
  Add(1, 0);  // key 4: rare
  global().ReplaceMoney(1000);
  Step(3);
  OpenPage("Upgrade");
  GUICraft& window = Window();
  EXPECT_EQ(Craft().stateUpgrade, 0);
  EXPECT_EQ(Craft().chosenWeapon, 0) << "opens on the equipped weapon";
  // A common weapon at level 0 needs 50 points, and at three coins a point that makes the price of
  // 150 below.
  EXPECT_EQ(Craft().needExp, 50);
  EXPECT_EQ(Craft().price.value, "150");
  EXPECT_EQ(Shown(*window.weaponsList).front(), 0) << "the equipped weapon heads the offer";
  // These are keys 0 to 4: the starting weapon and the four added above.
  EXPECT_EQ(Shown(*window.weaponsList).size(), 5u);
  EXPECT_TRUE(window.upgradeBtn->object().activeSelf());
  EXPECT_FALSE(window.mealBtn->object().activeSelf());
  EXPECT_FALSE(window.cancelButton->object().activeSelf());

  Press(window.upgradeBtn);
  EXPECT_EQ(Craft().stateUpgrade, 1);
  EXPECT_EQ(Offer(), (std::vector<int>{1, 2, 3, 4})) << "the weapon to upgrade is not on offer";
  EXPECT_TRUE(window.mealBtn->object().activeSelf());
  EXPECT_TRUE(window.cancelButton->object().activeSelf());
  EXPECT_FALSE(window.upgradeBtn->object().activeSelf());

  Pick(window.weaponsList, 1);
  Pick(window.weaponsList, 2);
  EXPECT_EQ(Feed(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Craft().currentExp, 40);
  EXPECT_FALSE(window.mealBtn->interactable()) << "two commons (40) are not enough for 50";
  // 40 of the 50 points needed fill the bar to 0.8.
  EXPECT_FLOAT_EQ(window.exp->value(), 0.8f);
  EXPECT_EQ(window.weaponStats->_weaponLvl->text(),
            quarnel::locale::Localization::Shared().Text("Level") + " 1");
  // The stat's type is 0 while the feed is short. It turns to 1 further down, when the need is met
  // and the field shows the next level's damage.
  EXPECT_EQ(window.weaponStats->_weaponDamage->currentType(), 0);
  // The button is not interactable at this point, so the press must leave both the level and the
  // money alone.
  Press(window.mealBtn);
  EXPECT_EQ(LevelOf(0), 0) << "a feed below the need changes nothing";
  EXPECT_EQ(global().money()->Value(), 1000);

  Pick(window.meaList, 2);
  EXPECT_EQ(Feed(), (std::vector<int>{1}));
  EXPECT_EQ(Offer(), (std::vector<int>{3, 4, 2})) << "a weapon taken back goes to the end of the offer";
  Pick(window.weaponsList, 2);
  Pick(window.weaponsList, 3);
  EXPECT_EQ(Craft().currentExp, 60);
  EXPECT_TRUE(window.mealBtn->interactable());
  // Before paying, the stats show the next level: stored level 0 shows as level 2, with level 1's damage.
  EXPECT_EQ(window.weaponStats->_weaponLvl->text(),
            quarnel::locale::Localization::Shared().Text("Level") + " 2");
  EXPECT_EQ(window.weaponStats->_weaponDamage->Text(),
            std::to_string(LevelWeapon::DmgByLvl(*SCRWeapons::Instance().Weapon(0, -1), 1)));
  EXPECT_EQ(window.weaponStats->_weaponDamage->currentType(), 1);

  // Both counts are taken before the payment, because the checks after it are on the change and
  // not on absolute numbers.
  const int craftsBefore = CraftsToday();
  const std::size_t savedBefore = SaveController::Instance().GameProgress.allWeapons->size();
  Press(window.mealBtn);
  Step(2);
  // The price of 150 is taken from the 1000 coins once, although several steps have run since the
  // press.
  EXPECT_EQ(global().money()->Value(), 850);
  EXPECT_EQ(LevelOf(0), 1);
  for (int fed : {1, 2, 3}) EXPECT_FALSE(Hero().weapons.contains(fed)) << fed;
  EXPECT_TRUE(Hero().weapons.contains(4));
  EXPECT_EQ(CraftsToday(), craftsBefore + 1) << "the finished upgrade is counted once";
  EXPECT_FALSE(ui().isCraftBuildComplete()) << "the flag lives for one pass";
  EXPECT_EQ(Craft().stateUpgrade, 1) << "the window stays on the feed";
  EXPECT_EQ(Craft().chosenWeapon, 0);
  EXPECT_EQ(Feed(), std::vector<int>{});
  EXPECT_EQ(Offer(), (std::vector<int>{4}));
  // Level 1 needs 50 + 20 = 70 points, and 70 * 3 gives the price of 210.
  EXPECT_EQ(Craft().needExp, 70) << "the need of the new level";
  EXPECT_EQ(Craft().price.value, "210");
  EXPECT_EQ(SaveController::Instance().GameProgress.allWeapons->size(), savedBefore - 3)
      << "the save follows";

  QuitAndLaunch();
  EXPECT_EQ(global().money()->Value(), 850);
  EXPECT_EQ(LevelOf(0), 1);
  // What is left is the upgraded weapon, key 0, and the rare one, key 4.
  EXPECT_EQ(Hero().weapons.size(), 2u);
  OpenPage("Upgrade");
  EXPECT_EQ(Craft().needExp, 70);
}

TEST_F(CraftWindowFlow, AutoFillFeedsTheCheapestFirstAndTheUpgradedWeaponInheritsTheEquip) {
  Launch();
  Add(0, 1);  // key 1: common level 1, the one to upgrade (needs 70)
  Add(0, 0);  // key 2: common level 0, worth 20
  Add(0, 3);  // key 3: common level 3, worth 41
  Add(1, 0);  // key 4: rare level 0, worth 40
  global().ReplaceMoney(100);
  Step(3);
  OpenPage("Upgrade");
  GUICraft& window = Window();
  // Choosing a weapon here sets the target but does not equip it. Key 0 stays equipped, which the
  // equip check after the payment builds on.
  Pick(window.weaponsList, 1);
  EXPECT_EQ(Craft().chosenWeapon, 1);
  EXPECT_EQ(Craft().needExp, 70);
  Press(window.autoFillButton);
  EXPECT_EQ(Feed(), std::vector<int>{}) << "no feed while choosing the weapon";

  Press(window.upgradeBtn);
  // A key that is not on offer, or not in the feed, changes nothing.
  for (const char* event : {"Choose", "MealList"}) {
    // Key 1 is the weapon being upgraded, so it is in neither list. The event is sent directly, as
    // there is no view of it to click.
    window.SetButtonEvent(event, 1);
    Step();
    EXPECT_EQ(Feed(), std::vector<int>{}) << event;
  }
  Press(window.autoFillButton);
  // Keys 0 and 2 give 20 points each and key 3 gives 41. After two weapons the sum is 40, short of
  // 70; the third brings it to 81, so the fill stops and the rare weapon stays on offer.
  EXPECT_EQ(Feed(), (std::vector<int>{0, 2, 3})) << "commons before the rare one, low levels first, until 70";
  EXPECT_EQ(Offer(), (std::vector<int>{4}));
  EXPECT_EQ(Craft().currentExp, 81);

  Press(window.mealBtn);
  EXPECT_EQ(global().money()->Value(), 100) << "210 coins are not there";
  EXPECT_EQ(LevelOf(1), 1);
  GUINoMoney* popup = GUINoMoney::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->object().activeInHierarchy());
  popup->Close();

  // The refused payment left the feed in place, so more coins and a second press are enough, with
  // no new fill.
  global().ReplaceMoney(300);
  Step();
  Press(window.mealBtn);
  Step(2);
  // 300 - 210 leaves 90 coins. Of the 81 points fed, 70 pay for the level and the other 11 are
  // dropped.
  EXPECT_EQ(global().money()->Value(), 90);
  EXPECT_EQ(LevelOf(1), 2) << "experience above the need is lost";
  EXPECT_EQ(Hero().equiped, 1) << "the fed starting weapon was equipped: the upgraded one is now";
  EXPECT_EQ(Craft().equip, 1);
  EXPECT_EQ(Shown(*window.weaponsList), (std::vector<int>{4}));

  // Level 2 needs 50 + 2 * 20 = 90 points while the rare weapon gives 40, so this fill ends
  // because the offer runs out and not because the need is met.
  Press(window.autoFillButton);
  EXPECT_EQ(Feed(), (std::vector<int>{4})) << "everything on offer, still short of 90";
  Press(window.autoFillButton);
  EXPECT_EQ(Feed(), (std::vector<int>{4})) << "an empty offer adds nothing";
  Press(window.cancelButton);
  EXPECT_EQ(Craft().stateUpgrade, 0);
  EXPECT_EQ(Feed(), std::vector<int>{});
  // Key 4 was in the feed when the upgrade was cancelled and is back in the list, so cancelling
  // costs no weapon.
  EXPECT_EQ(Shown(*window.weaponsList), (std::vector<int>{1, 4})) << "a fresh offer, the equipped one first";
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, "")) << "nothing failed on the way";
}
}  // namespace
