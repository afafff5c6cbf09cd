/*
 * Checks two small display fields, and the make-up of the UI system tree. The fields are wired by
 * hand to plain scene objects, then driven through their public calls and judged by which objects
 * are active and what the label shows. One field instance serves all rows of a test, so every call
 * has to set the full state and not just add to the last one. The tree test compares member names
 * and their order without running a frame.
 */
#include <string>
#include <vector>

#include "meta/economy/GUIPriceField.h"
#include "meta/menu/CrossmenuController.h"
#include "meta/menu/GUIStatField.h"
#include "platform/engine/Objects.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runtime/core/SceneInterfaces.h"
#include "tests/meta/MetaFixture.h"

using quarnel::Objects;
using quarnel::SceneObject;

namespace {
class FieldTest : public MetaFixture {};

TEST_F(FieldTest, PriceFieldShowsTheCurrencyIconTheAmountTheVideoMarkerOrFree) {
  // The localization is shared, so the test loads a text of its own. FREE! with the mark differs
  // from the key, which proves that the field looks the word up.
  quarnel::locale::Localization::Shared().Load(
      R"({"languages": [{"code": "en-US", "name": "English", "texts": {"FREE": "FREE!"}}]})");
  SceneObject& o = Objects::Create("Price");
  auto& field = o.AddComponent<GUIPriceField>();
  auto& label = Objects::Create("Text", &o.transform()).AddComponent<quarnel::ui::Label>();
  SceneObject& coins = Objects::Create("Coins", &o.transform());
  SceneObject& crystals = Objects::Create("Crystals", &o.transform());
  SceneObject& spare = Objects::Create("Spare", &o.transform());
  SceneObject& ads = Objects::Create("Ads", &o.transform());
  SceneObject& video = Objects::Create("Video", &o.transform());
  field.txt = &label;
  // The currency selects the slot: Coins lights slot 0, Prem slot 1 and Ads slot 3. No row selects
  // slot 2, so the spare object must stay hidden throughout.
  field.spriteTypes = {&coins, &crystals, &spare, &ads};
  field.wathVideoObj = &video;
  struct Case {
    ShopPrice price;
    bool coins, crystals, ads, labelShown, video;
    const char* text;
  };
  // Both "0" and an empty value count as free, in which case no currency icon is left on. The ads
  // row hides the label and shows the video marker instead, so it has no text to compare.
  for (const Case& c : {Case{{"150", EShopCurrency::Coins}, true, false, false, true, false, "150"},
                        Case{{"20", EShopCurrency::Prem}, false, true, false, true, false, "20"},
                        Case{{"0", EShopCurrency::Coins}, false, false, false, true, false, "FREE!"},
                        Case{{"", EShopCurrency::Prem}, false, false, false, true, false, "FREE!"},
                        Case{{"5", EShopCurrency::Ads}, false, false, true, false, true, nullptr}}) {
    SCOPED_TRACE(c.price.value);
    field.SetPrice(c.price);
    EXPECT_EQ(coins.activeSelf(), c.coins);
    EXPECT_EQ(crystals.activeSelf(), c.crystals);
    EXPECT_FALSE(spare.activeSelf());
    EXPECT_EQ(ads.activeSelf(), c.ads);
    EXPECT_EQ(label.object().activeSelf(), c.labelShown);
    EXPECT_EQ(video.activeSelf(), c.video);
    if (c.text) {
      EXPECT_EQ(label.text(), c.text);
    }
  }
}

// Remembers the last value it was given, so the test can see the field switch its tooltip through
// the interface.
class FlagActive final : public IActive {
 public:
  bool Active() const override { return on; }
  void Active(bool value) override { on = value; }
  bool on = false;
};

TEST_F(FieldTest, StatFieldMarksLowerEqualHigherAndShowsItsTooltipWhilePressed) {
  SceneObject& o = Objects::Create("Damage");
  auto& field = o.AddComponent<GUIStatField>();
  auto& label = Objects::Create("Text", &o.transform()).AddComponent<quarnel::ui::Label>();
  auto& icon = Objects::Create("Icon", &o.transform()).AddComponent<quarnel::ui::Image>();
  auto& up = Objects::Create("Up", &o.transform()).AddComponent<quarnel::ui::Image>();
  auto& down = Objects::Create("Down", &o.transform()).AddComponent<quarnel::ui::Image>();
  auto& tooltip = Objects::Create("Tooltip", &o.transform()).AddComponent<FlagActive>();
  field.txt = &label;
  field.icoImage = &icon;
  field.increaseObj = &up;
  field.decreaseObj = &down;
  field.tooltip = &tooltip;
  const quarnel::Color lower{1, 0, 0, 1}, equal{1, 1, 1, 1}, higher{0, 1, 0, 1};
  // The order matters: the list runs lower, equal, higher, so type -1 takes entry 0, type 0 entry
  // 1 and type 1 entry 2.
  field.colors = {lower, equal, higher};
  struct Case {
    int type;
    bool up, down;
    quarnel::Color color;
  };
  // Type 0 comes between the two others, so it has to switch off the arrow that type 1 left on.
  for (const Case& c :
       {Case{1, true, false, higher}, Case{0, false, false, equal}, Case{-1, false, true, lower}}) {
    field.SetType(c.type);
    EXPECT_EQ(up.object().activeSelf(), c.up) << c.type;
    EXPECT_EQ(down.object().activeSelf(), c.down) << c.type;
    EXPECT_EQ(label.color(), c.color) << c.type;
    EXPECT_EQ(icon.color(), c.color) << c.type;
  }
  field.Text("42");
  EXPECT_EQ(field.Text(), "42");
  field.OnPointerDown({});
  EXPECT_TRUE(tooltip.on);
  field.OnPointerUp({});
  EXPECT_FALSE(tooltip.on);
}

TEST_F(FieldTest, UiSystemsHoldsItsTwentyMembersInOrder) {
  // The null arguments are enough because the tree is only built and listed here, not executed.
  auto tree = CrossmenuController::CreateUiSystems(contexts(), nullptr, nullptr, nullptr, nullptr, {});
  EXPECT_EQ(
      MemberNames(*tree),
      (std::vector<std::string>{
          "CurrentPlayerSystem", "TearDownSystem",    "StateResetSystem",     "UiAnimationStateSystem",
          "RefreshChooseObj",    "MainStateSystem",   "GUIChestOpenFeature",  "GUISettingsFeature",
          "GUILvlUpFeature",     "GUIShopFeature",    "DailyWindowFeature",   "InventoryFeature",
          "CraftFeature",        "HeroChooseFeature", "ChestInfoFeature",     "CurrentPlayerWeaponHoldSystem",
          "TweenSystem",         "AnimPlayerSystem",  "CrossmenuStateSystem", "AfterUpdateFeature"}));
  // The tree was built on the fixture's contexts, so its reactive systems are switched off before
  // the tree goes away.
  tree->DeactivateReactiveSystems();
}
}  // namespace
