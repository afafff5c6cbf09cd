/*
 * Checks that AddWeapons turns flat lists of weapons, equipped keys and open flags into one record
 * per hero, replacing the inventory that was there. The fixture puts a small inventory into the
 * save and installs a weapon catalogue and a hero catalogue that agree on which ids belong to
 * which hero. A test can then run the equip system, call AddWeapons and step again to see the
 * result reach the save.
 */
#include <memory>
#include <string>
#include <vector>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/inventory/AddWeapons.h"
#include "meta/inventory/InventorySystems.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/RuleCatalogue.h"
#include "tests/meta/SharedRootHeroCatalogue.h"
#include "tests/support/FixtureContent.h"

using WeaponObj = SaveControllerRecords::WeaponObj;

namespace {

// Mind the argument order: the key comes last and is separate from the weapon id. It is what the
// equip list refers to.
WeaponObj Owned(int id, int level, int key) {
  WeaponObj weapon;
  weapon.id = id;
  weapon.level = level;
  weapon.primaryId = key;
  return weapon;
}

// Hero 0 starts at id 0 and hero 1 at id 100, matching the id ranges of the rule catalogue. That
// is how weapon 101 ends up with hero 1.
struct Heroes final : SharedRootHeroCatalogue {
  int HeroCount() const override { return 2; }
  int FirstWeaponId(int hero) const override { return hero * 100; }
};

// Rule catalogue: ids 0-2 belong to hero 0, 100-102 to hero 1, rarity = id % 100. The device already has
// an inventory of its own (hero 0 with weapon 2 under key 0, equipped, unlocked).
class AddWeaponsTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  AddWeaponsTest() : catalogue(RuleCatalogue()) {
    content.Put(catalogue);
    WeaponsEquipComponent::SetHeroCatalogue(&heroes);
    auto& progress = SaveController::Instance().GameProgress;
    *progress.allWeapons = {Owned(2, 0, 0)};
    *progress.equiped = {0};
    *progress.charListOpen = {true};
    global().SetChoosenHero(0);
  }
  // The destructor body runs before the members are destroyed, so the registration is withdrawn
  // while heroes still exists.
  ~AddWeaponsTest() override { WeaponsEquipComponent::SetHeroCatalogue(nullptr); }

  // Keeps the messages that begin with one of the given texts, in log order. rfind with position 0
  // can match only at the start, so a text found further inside does not count.
  std::vector<std::string> Messages(std::initializer_list<const char*> starts) const {
    std::vector<std::string> seen;
    for (const auto& logged : h.log())
      for (const char* start : starts)
        if (logged.message.rfind(start, 0) == 0) seen.push_back(logged.message);
    return seen;
  }

  // Looks the record up afresh on each call, so a check made after AddWeapons sees the rebuilt
  // hero and not a reference from before.
  const WeaponsEquipComponent::Character& Hero(int index) {
    return *global().weaponsEquip()->chars->at(static_cast<std::size_t>(index));
  }

  std::shared_ptr<SCRWeapons> catalogue;
  Heroes heroes;
};

}  // namespace

TEST_F(AddWeaponsTest, RebuildsEveryHeroFromTheListsAndReplacesTheOldInventory) {
  global_->Add(std::make_shared<EquipWeaponsSystem>(contexts()));
  RunTrees();
  Step();
  // Confirms that the device's own inventory is in place first; without it the test could not show
  // that anything was replaced.
  ASSERT_TRUE(Hero(0).weapons.contains(0));

  // Weapon 1 comes with a key already taken by weapon 2: it moves to the lowest free key.
  const std::vector<WeaponObj> weapons = {Owned(101, 3, 0), Owned(2, 1, 5), Owned(1, 4, 5)};
  // These are keys, not weapon ids: 5 picks weapon 2 for hero 0, and 0 picks weapon 101 for hero
  // 1. The open list below is one entry shorter than this one on purpose.
  const std::vector<int> equip = {5, 0};
  const std::vector<bool> open = {true};
  AddWeapons(global(), weapons, equip, open, *catalogue);

  ASSERT_EQ(global().weaponsEquip()->chars->size(), 2u) << "one record per equipped entry";
  ASSERT_EQ(Hero(0).weapons.size(), 2u);
  EXPECT_EQ(Hero(0).weapons.at(5).id, 2);
  EXPECT_EQ(Hero(0).weapons.at(5).level, 1);
  // Weapon 2 holds key 5, so weapon 1 gets 0. Weapon 101 has key 0 as well without a clash,
  // because keys need to be unique only within a hero.
  EXPECT_EQ(Hero(0).weapons.at(0).id, 1);
  EXPECT_EQ(Hero(0).weapons.at(0).primaryId, 0);
  EXPECT_EQ(Hero(0).equiped, 5);
  EXPECT_TRUE(Hero(0).opened);
  ASSERT_EQ(Hero(1).weapons.size(), 1u);
  EXPECT_EQ(Hero(1).weapons.at(0).id, 101);
  EXPECT_EQ(Hero(1).weapons.at(0).rarity, 1) << "rarity from the catalogue";
  EXPECT_EQ(Hero(1).weapons.at(0).level, 3);
  EXPECT_FALSE(Hero(1).opened) << "flags are padded with locked heroes";
  EXPECT_EQ(weapons[2].primaryId, 5) << "the caller's lists stay as they were";

  // The save mirror follows in the next pass.
  Step();
  const auto& progress = SaveController::Instance().GameProgress;
  ASSERT_EQ(progress.allWeapons->size(), 3u);
  EXPECT_EQ(*progress.equiped, (std::vector<int>{5, 0}));
  EXPECT_EQ(*progress.charListOpen, (std::vector<bool>{true, false}));
}

TEST_F(AddWeaponsTest, SaysWhatItRebuildsInFourLines) {
  // One weapon, three equip entries and two flags go in, while the first line reads "3 3  3", so
  // its numbers are not simply the sizes of the three lists. Whole messages are compared, so the
  // double space matters and the other three lines must hold nothing but their label.
  AddWeapons(global(), {Owned(0, 0, 0)}, {0, 0, 0}, {true, true}, *catalogue);
  EXPECT_EQ(Messages({"Adding weapons", "Add Weapons", "Equip list", "Open list"}),
            (std::vector<std::string>{"Adding weapons 3 3  3", "Add Weapons", "Equip list", "Open list"}));
}
