/*
 * Drives the shipped menu through rolled chests and compares what the chest windows show with what
 * the player was paid. A request goes in through ReplaceLootbox or ChestRequests, a Step rolls it,
 * and the window's component then holds the chest kind, coins and weapons that the labels and
 * models are checked against. Coins arrive in the frame of the roll while weapons reach the
 * inventory some frames later, so the balance and the weapon count must be read before the
 * request. The info window's ranges and chances, and the background colour of a single item view,
 * are covered as well.
 */
#include <string>
#include <vector>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/ChestSystems.h"
#include "meta/chests/GUIChestInfo.h"
#include "meta/chests/GUIChestItem.h"
#include "meta/chests/GUIChestOpenWindow.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/ShippedMenu.h"

namespace {
using WeaponObj = SaveControllerRecords::WeaponObj;

std::string Text(const std::string& key) {
  return quarnel::locale::Localization::Shared().Text(key);
}

class ChestWindowFlow : public ShippedMenu {
 protected:
  GUIChestOpenWindow& Window() { return *At("MenuCanvas/ChestOpen").GetComponent<GUIChestOpenWindow>(); }
  quarnel::SceneObject& Collect() { return At("MenuCanvas/ChestOpen/Collect"); }
  // What the window holds for the opening it shows.
  const GUIChestOpenComponent& Opening() { return *Window().mainEntity()->gUIChestOpen(); }
  // Reads the views in queue order, which the tests compare with the rolled order, and checks on
  // the way that the queued views are switched on.
  std::vector<std::string> ShownLabels() {
    std::vector<std::string> labels;
    for (GUIChestItem* item : Window().currentQueue()) {
      EXPECT_TRUE(item->object().activeSelf());
      labels.push_back(item->productName->text());
    }
    return labels;
  }
  // The labels a chest of these contents should show.
  static std::vector<std::string> Expected(int coins, const std::vector<WeaponObj>& weapons) {
    // The coins take the first place, so a roll of 450 coins and two weapons gives three labels,
    // the first being "450 " and the translated word.
    std::vector<std::string> labels{std::to_string(coins) + " " + Text("Coins")};
    // gunName is a localization key, so it goes through Text as well. The weapons must stay in the
    // order of the roll, because the lists are compared element by element.
    for (const WeaponObj& weapon : weapons)
      labels.push_back(Text(SCRWeapons::Instance().Weapon(weapon.id, -1)->gunName));
    return labels;
  }
  // Adds up the weapons of all heroes, so a weapon counts whichever hero it was given to.
  int Owned() {
    int count = 0;
    for (const auto& hero : *global().weaponsEquip()->chars) count += static_cast<int>(hero->weapons.size());
    return count;
  }
  // The chest kind doubles as the child index under Chests, so reordering those children changes
  // what this reports.
  bool ModelShown(int kind) {
    return At("MenuCanvas/ChestOpen/Chests").child(static_cast<std::size_t>(kind)).activeSelf();
  }
};

TEST_F(ChestWindowFlow, AnOpeningShowsTheChestJustRolledPaysItAndRevealsTheCloseButtonAfterTheFlight) {
  Launch();
  // Both baselines are taken before the request: the roll is random, so the checks work with
  // differences and ranges.
  const int coinsBefore = global().money()->Value();
  const int ownedBefore = Owned();
  global().ReplaceLootbox(1);  // as a shop purchase asks
  Step();
  ASSERT_TRUE(Window().object().activeSelf()) << "the roll opens the window";
  const GUIChestOpenComponent& opening = Opening();
  EXPECT_EQ(opening.lootBox, 1);
  // A copy, so the later comparisons do not depend on what the component holds by then.
  const std::vector<WeaponObj> rolled = *opening.weapons;
  const int coins = global().money()->Value() - coinsBefore;
  EXPECT_EQ(opening.money, coins) << "the coins shown are the coins paid, in the frame of the roll";
  EXPECT_GE(coins, 300);
  EXPECT_LT(coins, 800);
  // The upper bounds are exclusive: a "2 - 5" chest gives two to four weapons, just as its coins
  // stay below 800.
  EXPECT_GE(rolled.size(), 2u);
  EXPECT_LT(rolled.size(), 5u);
  EXPECT_EQ(ShownLabels(), Expected(coins, rolled));
  EXPECT_TRUE(ModelShown(1));
  EXPECT_FALSE(ModelShown(0));
  EXPECT_FALSE(ModelShown(2));
  for (GUIChestItem* item : Window().currentQueue())
    EXPECT_EQ(item->childPos->localScale().x, 0.0f) << "the contents wait inside the chest";
  EXPECT_FALSE(Collect().activeSelf());

  Step(2);
  EXPECT_EQ(Owned(), ownedBefore + static_cast<int>(rolled.size())) << "the weapons reach the inventory";

  // Shake 0.5 s, the lid opens, shake 0.5 s, then the flight: 0.1 s per item, 0.2 s each. Frames of 1/60 s
  // from the roll's frame; checked 0.1 s either side of each moment.
  const quarnel::SceneObject& openLid = At("MenuCanvas/ChestOpen/Chests/Iron/OpenLid");
  Step(24);
  EXPECT_FALSE(openLid.activeSelf());
  Step(12);
  EXPECT_TRUE(openLid.activeSelf()) << "the trigger \"Open\" opened the lid";
  // The queue holds the coins and the weapons, three to five views for this chest. With three
  // views the result is (1.0 + 0.3 + 0.2) * 60 = 90 frames.
  const int reveal =
      static_cast<int>((1.0 + 0.1 * static_cast<double>(Window().currentQueue().size()) + 0.2) * 60);
  // 38 frames have passed since the roll (2 + 24 + 12), and 6 frames are the 0.1 s margin. With a
  // reveal at 90 this stops at frame 84, and the next 12 steps lead to frame 96.
  Step(reveal - 38 - 6);
  EXPECT_FALSE(Collect().activeSelf());
  Step(12);
  EXPECT_TRUE(Collect().activeSelf());
  // Landing means that childPos is back at full scale with no offset from its anchor.
  for (GUIChestItem* item : Window().currentQueue()) {
    EXPECT_EQ(item->childPos->localScale().x, 1.0f);
    EXPECT_EQ(item->childPos->anchoredPosition().x, 0.0f);
    EXPECT_EQ(item->childPos->anchoredPosition().y, 0.0f);
  }

  Collect().GetComponent<quarnel::ui::Button>()->Click();
  // Closing takes some frames, and 20 of them, a third of a second, are allowed for it.
  Step(20);
  EXPECT_FALSE(Window().object().activeSelf());
  EXPECT_EQ(Window().mainEntity(), nullptr) << "each showing starts anew";
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, "")) << "nothing failed on the way";
}

TEST_F(ChestWindowFlow, TwoRequestsInOnePassAreBothPaidAndTheOpenWindowMovesOnToTheSecond) {
  Launch();
  const int coinsBefore = global().money()->Value();
  const int ownedBefore = Owned();
  // The requests come by different routes but end up in one sequence: a Step rolls one chest, and
  // the direct request is first.
  ChestRequests::Request(0);   // as a daily reward asks
  global().ReplaceLootbox(2);  // as a shop purchase asks
  Step();
  // One Step has passed, so the difference holds the first chest's coins alone. The second chest's
  // coins are found below by subtracting these too.
  const int firstCoins = global().money()->Value() - coinsBefore;
  // Copied before the next Step, after which Opening() describes the second chest.
  const auto firstWeapons = *Opening().weapons;
  EXPECT_EQ(ShownLabels(), Expected(firstCoins, firstWeapons));
  EXPECT_TRUE(ModelShown(0));

  Step();
  const int secondCoins = global().money()->Value() - coinsBefore - firstCoins;
  const auto secondWeapons = *Opening().weapons;
  EXPECT_EQ(Opening().lootBox, 2);
  EXPECT_GE(secondCoins, 800) << "the royal chest's coins";
  EXPECT_EQ(ShownLabels(), Expected(secondCoins, secondWeapons)) << "the window shows the chest just rolled";
  EXPECT_TRUE(ModelShown(2));
  EXPECT_FALSE(ModelShown(0));
  EXPECT_FALSE(Collect().activeSelf()) << "the new opening plays from its start";
  // Walks the window's whole item list rather than the queue, since a leftover view would be
  // active without being queued.
  std::size_t activeItems = 0;
  for (GUIChestItem* item : Window().items) activeItems += item->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(activeItems, Window().currentQueue().size()) << "no view is left over from the first chest";

  Step(2);
  EXPECT_EQ(Owned(), ownedBefore + static_cast<int>(firstWeapons.size() + secondWeapons.size()));
  // After the restart the balance and the inventory come from the save, so equal numbers show that
  // both chests were written to it.
  Restart();
  EXPECT_EQ(global().money()->Value(), coinsBefore + firstCoins + secondCoins) << "both chests are kept";
  EXPECT_EQ(Owned(), ownedBefore + static_cast<int>(firstWeapons.size() + secondWeapons.size()));
}

TEST_F(ChestWindowFlow, ChestInfoShowsTheRangesAndTheBaseChancesEvenAfterTheLuckMoved) {
  Launch();
  GUIChestInfo& info = *At("MenuCanvas/ChestInfo").GetComponent<GUIChestInfo>();
  struct Row {
    int chest;
    const char* coins;
    const char* weapons;
    const char* common;
    const char* rare;
    const char* legendary;
  };
  // The shipped kinds: weights 80/18/2, 60/32/8 and 40/42/18.
  const Row rows[] = {{0, "100 - 300", "1 - 3", "80.00%", "18.00%", "2.00%"},
                      {1, "300 - 800", "2 - 5", "60.00%", "32.00%", "8.00%"},
                      {2, "800 - 2000", "4 - 7", "40.00%", "42.00%", "18.00%"}};
  // A chance is the weight's share of the sum: for chest 1, 32 / (60 + 32 + 8) gives "32.00%".
  const auto check = [&](const Row& row) {
    SCOPED_TRACE(row.chest);
    EXPECT_EQ(info.coinsText->text(), std::string(row.coins) + " " + Text("Coins"));
    EXPECT_EQ(info.weaponsText->text(), std::string(row.weapons) + " " + Text("Weapons"));
    EXPECT_EQ(info.chanceCommonTxt->text(), row.common);
    EXPECT_EQ(info.chanceRareTxt->text(), row.rare);
    EXPECT_EQ(info.chanceLegendaryTxt->text(), row.legendary);
    EXPECT_NE(info.img->sprite(), nullptr) << "the chest's picture";
  };
  for (const Row& row : rows) {
    info.OpenChest(row.chest);  // also while it is still shown
    Step(2);
    check(row);
  }
  info.SetCloseToEntity();
  Step(20);
  EXPECT_FALSE(info.object().activeSelf());

  // One request is rolled per Step, so the twelve steps below are enough for these six.
  for (int i = 0; i < 6; ++i) ChestRequests::Request(1);
  Step(12);
  // allElements is indexed by chest kind and weightChances by rarity, so [1] and then [1] is the
  // rare weight of chest 1, which starts at 32.
  const auto& luck = *global().chestProgress()->allElements;
  ASSERT_GT(luck.size(), 1u);
  EXPECT_NE((*luck[1].weightChances)[1], 32.0f) << "the luck of chest 1 moved";
  info.OpenChest(1);
  Step(2);
  check(rows[1]);
}

class ChestItemTest : public MetaFixture {};

TEST_F(ChestItemTest, TheBackgroundFollowsTheKindOfThingShown) {
  auto& item = quarnel::Objects::Create("Item").AddComponent<GUIChestItem>();
  // No shipped layout is loaded here, so the parts that SetItem writes to have to be wired by hand
  // first.
  item.background = &quarnel::Objects::Create("Back", &item.transform()).AddComponent<quarnel::ui::Image>();
  item.productName = &quarnel::Objects::Create("Name", &item.transform()).AddComponent<quarnel::ui::Label>();
  // Three different reds make a wrong rarity index show up as a wrong colour.
  item.colorsRarity = {quarnel::Color(0.1f, 0, 0), quarnel::Color(0.2f, 0, 0), quarnel::Color(0.3f, 0, 0)};
  item.moneyColor = quarnel::Color(0, 1, 0);
  item.premColor = quarnel::Color(0, 0, 1);
  const quarnel::Color before(0.5f, 0.5f, 0.5f);
  struct Row {
    int type, addValue;
    quarnel::Color expected;
  };
  // Type 0 takes the money colour even with addValue 2, and type 1 takes premColor. Type 2 uses
  // addValue as the rarity index, so addValue 1 gives colorsRarity[1]. Type 5 has no colour of its
  // own and must leave the background as it was.
  for (const Row& row :
       {Row{0, 2, item.moneyColor}, Row{1, 0, item.premColor}, Row{2, 1, item.colorsRarity[1]},
        Row{2, 2, item.colorsRarity[2]}, Row{5, 1, before}}) {
    SCOPED_TRACE(row.type);
    // Reset for each row. Otherwise the last row would find the colour of the row before it
    // instead of the grey it expects.
    item.background->SetColor(before);
    item.SetItem("label", "", row.type, row.addValue);
    EXPECT_EQ(item.background->color(), row.expected);
    EXPECT_EQ(item.productName->text(), "label");
  }
}
}  // namespace

TEST_F(ChestWindowFlow, TheShopsChestOffersOpenTheInfoOfTheirChest) {
  Launch();
  OpenPage("Shop");
  GUIChestInfo& info = *At("MenuCanvas/ChestInfo").GetComponent<GUIChestInfo>();
  const std::string row = "MenuCanvas/ShopPage/Panel/Scroll/Content/Row1/";
  // The free offer and the first item under Chests lead to the same range, so the coins text alone
  // cannot tell these two apart.
  const struct {
    const char* offer;
    const char* coins;
  } offers[] = {{"FreeChest/Items/Item", "100 - 300"},
                {"Chests/Items/Item", "100 - 300"},
                {"Chests/Items/Item1", "300 - 800"},
                {"Chests/Items/Item2", "800 - 2000"}};
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.offer);
    At(row + offer.offer + "/Info").GetComponent<quarnel::ui::Button>()->Click();
    Step(2);
    EXPECT_TRUE(info.object().activeInHierarchy());
    EXPECT_EQ(info.coinsText->text(), std::string(offer.coins) + " " + Text("Coins"));
    // Closing between the offers matters: if the window stayed open, the activeInHierarchy check
    // would pass for the next offer even when its button did nothing.
    info.SetCloseToEntity();
    Step(20);
    EXPECT_FALSE(info.object().activeSelf());
  }
}
