/*
 * Tests the inventory page at two depths. The first two fixtures wire a stats panel and a weapon
 * list by hand and call them directly, so one component is checked at a time. The last fixture
 * launches the whole menu, adds weapons through the global context, clicks real controls and reads
 * the result from the page, the equip component and the save. There, frames must be stepped after
 * a change before its effects are read.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/menu/GUIStatField.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/RuleCatalogue.h"
#include "tests/meta/ShippedMenu.h"
#include "tests/support/FixtureContent.h"

namespace {
using quarnel::Objects;
using quarnel::SceneObject;
using quarnel::ui::Label;

class WeaponStatsTest : public MetaFixture {
 protected:
  WeaponStatsTest() : stats(Objects::Create("Stats").AddComponent<GUIWeaponStats>()) {
    stats._weaponName = &NewLabel("Name");
    stats._weaponLvl = &NewLabel("Level");
    stats._weaponDescription = &NewLabel("Description");
    // The hideable field is the label's own object, so hiding an empty description switches off
    // the label itself.
    stats._descriptionField = &stats._weaponDescription->object();
    // Iterates over the addresses of the four members so that each can be assigned its own new
    // row.
    for (GUIStatField** field :
         {&stats._weaponDamage, &stats._weaponFireRate, &stats._weaponCritChance, &stats._weaponCritDamage}) {
      SceneObject& row = Objects::Create("Stat", &stats.transform());
      *field = &row.AddComponent<GUIStatField>();
      (*field)->txt = &row.AddComponent<Label>();
    }
    // Indexed by rarity; the test passes 2, the last valid index here.
    stats._rarities = {quarnel::Color(0.5f, 0.5f, 0.5f), quarnel::Color(0, 0, 1), quarnel::Color(1, 0.8f, 0)};
    quarnel::locale::Localization::Shared().Load(
        R"({"languages": [{"code": "en-US", "name": "English",)"
        R"( "texts": {"Level": "Level", "gun": "Gun", "desc": "Hits hard"}}]})");
  }
  Label& NewLabel(const std::string& name) {
    return Objects::Create(name, &stats.transform()).AddComponent<Label>();
  }
  GUIWeaponStats& stats;
};

TEST_F(WeaponStatsTest, StatsShowTruncatedPercentsTheLevelFromOneAndHideAnEmptyDescription) {
  struct Row {
    float critChance, critDamage;
    int level;
    const char* description;
    const char* chance;
    const char* damage;
    const char* levelText;
  };
  const Row rows[] = {
      {0.159f, 2.0f, 0, "desc", "15%", "200%", "Level 1"},
      {0.1f, 2.2f, 4, "", "10%", "220%", "Level 5"},
      {0.0f, 1.999f, 9, "desc", "0%", "199%", "Level 10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.chance);
    // Levels are stored from zero and shown from one, and fractions become percents by cutting,
    // not rounding: 0.159 gives 15% and 1.999 gives 199%. The same panel serves each row, so the
    // third also proves that a description hidden by the second comes back.
    stats.InitWeapon("gun", 57, 2.5f, row.critChance, row.critDamage, 2, row.level, "", row.description);
    EXPECT_EQ(stats._weaponName->text(), "Gun");
    EXPECT_EQ(stats._weaponName->color(), stats._rarities[2]);
    EXPECT_EQ(stats._weaponDamage->Text(), "57");
    EXPECT_EQ(stats._weaponFireRate->Text(), "2.5");
    EXPECT_EQ(stats._weaponCritChance->Text(), row.chance);
    EXPECT_EQ(stats._weaponCritDamage->Text(), row.damage);
    EXPECT_EQ(stats._weaponLvl->text(), row.levelText);
    EXPECT_EQ(stats._descriptionField->activeSelf(), std::string(row.description) != "");
    if (stats._descriptionField->activeSelf()) {
      EXPECT_EQ(stats._weaponDescription->text(), "Hits hard");
    }
  }
}

class WeaponListTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  WeaponListTest() {
    content.Put(RuleCatalogue());
    SceneObject& root = Objects::Create("List");
    list = &root.AddComponent<GUIInventoryList>();
    list->toggleGroup = &root.AddComponent<quarnel::ui::ToggleGroup>();
    SceneObject& view = Objects::Create("Weapon", &root.transform());
    auto& obj = view.AddComponent<GUIInventoryObj>();
    obj.toggle = &view.AddComponent<quarnel::ui::Toggle>();
    obj.toggle->SetGroup(list->toggleGroup);
    // A single template is registered; Init has to copy it for every weapon beyond the first.
    list->prototypes = {&obj};
    // Records each key the list reports, so tests can tell a user's click from a change made by
    // code.
    list->onValueChanged = [this](int key) { reported.push_back(key); };
  }
  static SaveControllerRecords::WeaponObj Weapon(int id, int key) {
    SaveControllerRecords::WeaponObj weapon;
    weapon.id = id;
    // Rarity is taken from the last two digits of the id, so ids 0, 1 and 2 give rarities 0, 1 and
    // 2.
    weapon.rarity = id % 100;
    weapon.primaryId = key;
    return weapon;
  }
  // Skips inactive views, since one left over from a longer list may still carry an old key.
  // Throws when nothing matches, so a missing view fails the test instead of being dereferenced.
  GUIInventoryObj& ViewOf(int key) {
    for (std::size_t i = 0; i < list->Count(); ++i)
      if ((*list)[i]->primaryId() == key && (*list)[i]->object().activeSelf()) return *(*list)[i];
    throw std::runtime_error("no view of key " + std::to_string(key));
  }
  GUIInventoryList* list = nullptr;
  std::vector<int> reported;
};

TEST_F(WeaponListTest, ReusedViewsReportTheirNewKeysAndLightOnlyWhileChoosingIsShown) {
  list->Init({Weapon(0, 0), Weapon(1, 1), Weapon(2, 2)}, 0);
  ASSERT_EQ(list->Count(), 3u) << "the template was copied twice";
  // Two weapons now fill three views, and both keys are new, so a click handler still bound to an
  // old key would be exposed below.
  list->Init({Weapon(2, 5), Weapon(0, 6)}, 6);
  EXPECT_EQ(list->Count(), 3u) << "copies are kept and reused";
  EXPECT_FALSE((*list)[2]->object().activeSelf()) << "a view left over is hidden";
  ViewOf(5).toggle->Click();
  // The exact match also shows that neither Init call reported anything.
  EXPECT_EQ(reported, (std::vector<int>{5})) << "a reused view reports the key it shows now";

  list->UpdateChoose(6);
  EXPECT_TRUE(ViewOf(6).toggle->isOn());
  EXPECT_FALSE(ViewOf(5).toggle->isOn());
  // Turning the display off must clear the light already on key 6, not just block later ones.
  list->VisualChoose(false);
  EXPECT_FALSE(ViewOf(6).toggle->isOn());
  list->UpdateChoose(5);
  EXPECT_FALSE(ViewOf(5).toggle->isOn()) << "nothing lights while choosing is not shown";
  EXPECT_EQ(reported.size(), 1u) << "lighting from code notifies nobody";
}

class InventoryWindowFlow : public ShippedMenu {
 protected:
  // Looked up by path on each call, so no reference is held across a restart.
  GUIInventoryList& List() { return *At("MenuCanvas/InventoryPage/List").GetComponent<GUIInventoryList>(); }
  GUIWeaponStats& Stats() { return *At("MenuCanvas/InventoryPage/Stats").GetComponent<GUIWeaponStats>(); }
  // The keys of the shown views, in the order the list lays them out.
  std::vector<int> Shown() {
    std::vector<int> keys;
    for (std::size_t i = 0; i < List().Count(); ++i)
      if (List()[i]->object().activeSelf()) keys.push_back(List()[i]->primaryId());
    return keys;
  }
  GUIInventoryObj& View(int key) {
    for (std::size_t i = 0; i < List().Count(); ++i)
      if (List()[i]->object().activeSelf() && List()[i]->primaryId() == key) return *List()[i];
    throw std::runtime_error("no view of key " + std::to_string(key));
  }
  // Files the request on a new entity; callers step frames before expecting the weapon in the
  // list. Keys follow the order of the calls, after the starting pistol's 0.
  void Add(int weaponId, int level) { global().CreateEntity()->AddWeaponToInventory(0, weaponId, level); }
  // Returns a reference into the live component, so edits made through it take effect in place.
  WeaponsEquipComponent::Character& Hero() { return global().mutableWeaponsEquip()->GetChar(0); }
};

TEST_F(InventoryWindowFlow, EquippingReordersTheListArmsThePreviewAndIsKeptAfterARestart) {
  Launch();
  // Key 0 is the starting pistol (common, level 0); the catalogue's rarities: 1 rare, 2 legendary.
  Add(1, 3);  // key 1
  Add(1, 1);  // key 2
  Add(2, 0);  // key 3
  Add(0, 2);  // key 4
  Step(3);
  OpenPage("Inventory");
  // Key 3 is legendary; 2 and 1 are both rare, at levels 1 and 3; 4 is common and comes last.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 3, 2, 1, 4})) << "equipped, then rarer, then lower level";
  EXPECT_EQ(List().Count(), 5u) << "the template was copied for the weapons beyond it";
  EXPECT_FALSE(Stats().Equip()) << "the equipped weapon is shown";

  // Clicking a view only looks at the weapon: the panel and preview change, while the equipped key
  // waits for the equip button.
  View(3).toggle->Click();
  Step(2);
  EXPECT_EQ(Stats()._weaponName->text(), quarnel::locale::Localization::Shared().Text("weapon_heavy"));
  EXPECT_TRUE(Stats().Equip());
  EXPECT_EQ(Stats()._weaponDamage->currentType(), 1) << "hits harder than the equipped pistol";
  EXPECT_EQ(ui().choosenObj()->choosen, 3) << "the preview holds the weapon looked at";

  Stats()._btnEquip->Click();
  Step(3);
  EXPECT_EQ(Hero().equiped, 3);
  // Key 3 moves to the front, and 0 drops among the commons, ahead of 4 because level 0 is below
  // level 2.
  EXPECT_EQ(Shown(), (std::vector<int>{3, 2, 1, 0, 4}));
  EXPECT_FALSE(Stats().Equip());
  EXPECT_EQ(ui().choosenObj()->choosen, 3);
  // Checked before quitting, so the restart below starts from a save known to hold the new key.
  EXPECT_EQ((*SaveController::Instance().GameProgress.equiped)[0], 3);

  QuitAndLaunch();
  EXPECT_EQ(Hero().equiped, 3);
  OpenPage("Inventory");
  EXPECT_EQ(Shown(), (std::vector<int>{3, 2, 1, 0, 4}));
  EXPECT_EQ(List().Count(), 5u);
}

TEST_F(InventoryWindowFlow, AnEquippedKeyThatIsGoneFallsBackToTheFirstOwnedWeapon) {
  Launch();
  Add(1, 0);  // key 1
  Add(2, 0);  // key 2
  Step(3);
  // The starting pistol was fed to the craft while still marked equipped.
  Hero().weapons.erase(0);
  // The erase leaves the equipped key at 0, now pointing at nothing; putting the component back
  // with its own data submits that broken state to the running game.
  global().ReplaceWeaponsEquip(global().weaponsEquip()->chars);
  Step(3);
  OpenPage("Inventory");
  EXPECT_EQ(Hero().equiped, 1);
  // Key 2 is legendary, yet 1 leads: the fallback takes the first owned weapon rather than the
  // rarest, and being equipped outranks rarity.
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(Stats().Equip());
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, "")) << "nothing failed on the way";
  // The page is opened again and frames are run before the save is read, because the earlier
  // checks covered only the key in memory.
  OpenPage("Inventory");
  Step(3);
  EXPECT_EQ((*SaveController::Instance().GameProgress.equiped)[0], 1) << "the mended key is saved";
}
}  // namespace
