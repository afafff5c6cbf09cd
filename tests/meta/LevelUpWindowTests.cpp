/*
 * Plays the level page as a player would, on the shipped scene and bonus table: earn levels, open
 * the page, pick a bonus, press select, restart. The saved side is the level stats, with their
 * upgrade count and offer mask, and the visible side is the window entity with its list of ids;
 * the tests compare the two. The window reads its points when it is made, so a level change is
 * followed by a restart before the page is looked at.
 */
#include <set>
#include <string>
#include <vector>

#include "meta/level/LevelUpRules.h"
#include "meta/level/LevelUpWindow.h"
#include "meta/level/SCRLevelUpStats.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "tests/meta/ShippedMenu.h"

namespace {
// The shipped level page over the shipped level-up table.
class LevelUpWindowFlow : public ShippedMenu {
 protected:
  GUILvlUpWinow& Window() { return *At("MenuCanvas/LevelPage").GetComponent<GUILvlUpWinow>(); }
  bool PanelShown() { return At("MenuCanvas/LevelPage/Panel/Choice").activeSelf(); }
  std::string PointsText() { return Window().lvlPointsTxt->text(); }
  std::vector<int> Offered() {
    // Returned by value, so a list taken before a pick still holds the old offer afterwards.
    return *ui().GetGroup(UiMatcher::GUILvlWindow()).GetSingleEntity()->gUILvlWindow()->currentUpgrades;
  }
  double BonusSum() {
    const LevelStatsComponent& s = *global().levelStats();
    // One pick raises one bonus, so the change of this sum is the picked value whichever bonus it
    // was.
    return s.bonusDmg + s.bonusCritDmg + s.bonusLootEarn + s.bonusHealth + s.bonusSkill + s.bonusSpeed;
  }
  // Picks the bonus of toggle `slot` and presses the select button; the refresh comes a frame later.
  void Pick(int slot) {
    // The toggle goes first, as the press acts on the slot that is on at that moment.
    Window().toggles[static_cast<std::size_t>(slot)]->SetIsOn(true);
    Window().selectButton->Click();
    Step(3);
  }
};
}  // namespace

TEST_F(LevelUpWindowFlow, EachPickSpendsAPointAppliesItsBonusOffersAnewAndIsKeptAfterARestart) {
  Launch();
  OpenPage("Level");
  EXPECT_FALSE(PanelShown()) << "a new player has no point to spend";
  EXPECT_EQ(PointsText(), " Level Points: 0");

  // Level 3 with the starting upgrade count of 1 makes 3 - 1 = 2 points.
  global().ReplaceLevel(3, 0);
  Step(3);
  QuitAndLaunch();  // the window fills when it is made: with two points now
  OpenPage("Level");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(PointsText(), " Level Points: 2");
  const std::vector<int> first = Offered();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 3u) << "three distinct bonuses";
  const auto& table = SCRLevelUpStats::Instance().levelUps;
  // Slots follow the order of the offered ids: toggle 1 stands for first[1], which is an index
  // into the table.
  const SCRLevelUpStats::LevelUp& chosen = table[static_cast<std::size_t>(first[1])];

  const double before = BonusSum();
  Pick(1);
  EXPECT_EQ(global().levelStats()->upgrageLvl, 2);
  // Compared with a tolerance because the difference of two sums of doubles need not be exact.
  EXPECT_NEAR(BonusSum() - before, chosen.value, 1e-12) << "the bonus of the second toggle";
  EXPECT_NE(global().levelStats()->setUpgrades, LevelUpRules::NoOffer) << "a point is left: a new offer";
  EXPECT_EQ(PointsText(), " Level Points: 1");
  EXPECT_EQ(Offered(), LevelUpRules::OfferIds(global().levelStats()->setUpgrades)) << "the window shows it";
  EXPECT_TRUE(PanelShown());

  Pick(0);
  // The count has caught up with the level, 3 - 3 = 0, so the offer is cleared and the panel
  // hides.
  EXPECT_EQ(global().levelStats()->upgrageLvl, 3);
  EXPECT_EQ(global().levelStats()->setUpgrades, LevelUpRules::NoOffer);
  EXPECT_FALSE(PanelShown());
  const double spent = BonusSum();
  // A press with no point left asks for nothing.
  Window().SetButtonEvent("Select", 0);
  Step(3);
  EXPECT_EQ(global().levelStats()->upgrageLvl, 3);
  EXPECT_DOUBLE_EQ(BonusSum(), spent);

  QuitAndLaunch();
  // The upgrade count and the bonuses must be saved together; if the count alone were lost, the
  // same points could be spent twice.
  EXPECT_EQ(global().levelStats()->upgrageLvl, 3);
  EXPECT_DOUBLE_EQ(BonusSum(), spent);
  EXPECT_EQ(global().level()->value, 3);
}

TEST_F(LevelUpWindowFlow, OfferedBonusesAreLabelledWithTheirLocalisedNameAndPercent) {
  Launch();
  global().ReplaceLevel(2, 0);
  Step(3);
  QuitAndLaunch();
  OpenPage("Level");
  const auto& table = SCRLevelUpStats::Instance().levelUps;
  const std::vector<int> offered = Offered();
  ASSERT_EQ(offered.size(), 3u);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const SCRLevelUpStats::LevelUp& bonus = table[static_cast<std::size_t>(offered[i])];
    const std::string name = quarnel::locale::Localization::Shared().Text(bonus.description);
    EXPECT_EQ(Window().texts[i]->text(), LevelUpRules::OfferText(bonus, name));
  }
}

// The offer reads as the bonus panel does: a skill bonus shortens the cooldown, every other one raises.
TEST(LevelUpOfferText, TheSkillBonusReadsAsADecreaseLikeTheBonusPanel) {
  // The name is the same in each row, so the type alone decides the sign. The value is a fraction
  // shown as a whole percent: 0.07 becomes 7, although 0.07 * 100 is not exactly 7 in doubles.
  struct Case {
    const char* type;
    double value;
    const char* text;
  } cases[] = {
      {"skill", 0.1, "Skill cooldown: -10%"},
      {"bonusDmg", 0.07, "Skill cooldown: +7%"},
      {"critDmg", 0.15, "Skill cooldown: +15%"},
      {"health", 0.25, "Skill cooldown: +25%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelUpRules::OfferText({c.type, "", c.value}, "Skill cooldown"), c.text) << c.type;
}
