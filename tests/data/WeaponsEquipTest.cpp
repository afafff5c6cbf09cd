/*
 * Checks the keyed weapon store and the equipment component built on it, which keeps a list of
 * heroes with their weapons. The component learns how many heroes exist, their first weapons and
 * the chosen hero from a catalogue set through a static call, so the fixture installs one before
 * each test and clears it afterwards. GetChar fills the hero list on demand, and Weapons reads
 * from what has been filled.
 */
#include <gtest/gtest.h>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"

namespace {

using WeaponObj = SaveControllerRecords::WeaponObj;

// `key` is only the key asked for: AddUnique may overwrite primaryId when it is taken.
WeaponObj Weapon(int id, int key) {
  WeaponObj w;
  w.id = id;
  w.primaryId = key;
  return w;
}

// Weapon 10 gets key 2. Weapon 11 also asks for 2 and falls to 0, then weapon 12 asks for 0 and
// falls to 1, leaving 3 as the next free key. ToList goes by key, hence 11, 12, 10.
TEST(IdDictionaryTest, TakenKeysMoveToTheSmallestFreeKey) {
  IdDictionary<WeaponObj> inventory;
  EXPECT_EQ(inventory.GetFreeKey(), 0);
  WeaponObj a = Weapon(10, 2);
  EXPECT_EQ(inventory.AddUnique(a), 2);
  WeaponObj b = Weapon(11, 2);
  EXPECT_EQ(inventory.AddUnique(b), 0);
  EXPECT_EQ(b.primaryId, 0);  // written back
  WeaponObj c = Weapon(12, 0);
  EXPECT_EQ(inventory.AddUnique(c), 1);
  EXPECT_EQ(inventory.GetFreeKey(), 3);
  std::vector<int> ids;
  for (const WeaponObj& w : inventory.ToList()) ids.push_back(w.id);
  EXPECT_EQ(ids, (std::vector<int>{11, 12, 10}));
  EXPECT_EQ(inventory.at(1).primaryId, 1);

  // Building from a list settles clashes the same way: the second key 0 becomes 1, while the free
  // key -4 is kept although negative.
  IdDictionary<WeaponObj> fromList({Weapon(1, 0), Weapon(2, 0), Weapon(3, -4)});
  EXPECT_EQ(fromList.size(), 3u);
  EXPECT_EQ(fromList.at(1).id, 2);
  EXPECT_EQ(fromList.at(-4).id, 3);
}

struct Catalogue : WeaponsEquipComponent::HeroCatalogue {
  int HeroCount() const override { return 3; }
  int FirstWeaponId(int hero) const override { return 100 + hero; }
  int ChosenHero() const override { return chosen; }
  int chosen = 0;
};

class WeaponsEquipTest : public ::testing::Test {
 protected:
  void SetUp() override { WeaponsEquipComponent::SetHeroCatalogue(&catalogue); }
  // The catalogue is a member of the fixture, so the static pointer must not outlive it.
  void TearDown() override { WeaponsEquipComponent::SetHeroCatalogue(nullptr); }

  Catalogue catalogue;
  WeaponsEquipComponent equip;
};

// Asking for hero 2 first also adds heroes 0 and 1, so that list position and hero index agree.
// The result refers to the stored entry, so a change made through it is seen by the next call.
TEST_F(WeaponsEquipTest, GetCharAddsMissingHeroesWithTheirFirstWeapon) {
  WeaponsEquipComponent::Character& third = equip.GetChar(2);
  ASSERT_EQ(equip.chars->size(), 3u);
  EXPECT_EQ(&third, (*equip.chars)[2].get());
  for (int hero = 0; hero < 3; ++hero) {
    const auto& entry = *(*equip.chars)[hero];
    ASSERT_EQ(entry.weapons.size(), 1u);
    EXPECT_EQ(entry.weapons.at(0).id, 100 + hero);
    EXPECT_EQ(entry.weapons.at(0).type, hero);
    EXPECT_EQ(entry.equiped, 0);
    EXPECT_FALSE(entry.opened);
  }
  third.opened = true;
  EXPECT_TRUE(equip.GetChar(2).opened);
  EXPECT_EQ(equip.chars->size(), 3u);
}

TEST_F(WeaponsEquipTest, MinusOneMeansTheChosenHero) {
  catalogue.chosen = 1;
  WeaponsEquipComponent::Character* chosen = &equip.GetChar(-1);
  ASSERT_EQ(equip.chars->size(), 2u);
  EXPECT_EQ(chosen, (*equip.chars)[1].get());
  WeaponsEquipComponent::SetHeroCatalogue(nullptr);
  EXPECT_THROW(equip.GetChar(-1), quarnel::Error);  // no catalogue, no chosen hero
}

TEST_F(WeaponsEquipTest, IndicesOutsideTheCatalogueAreRefused) {
  EXPECT_THROW(equip.GetChar(-2), quarnel::Error);
  EXPECT_THROW(equip.GetChar(3), quarnel::Error);
  // A huge index must be refused before any filling starts.
  EXPECT_THROW(equip.GetChar(1'000'000'000), quarnel::Error);
  EXPECT_FALSE(equip.chars && !equip.chars->empty());  // nothing was added on the way
  WeaponsEquipComponent::SetHeroCatalogue(nullptr);
  EXPECT_THROW(equip.GetChar(0), quarnel::Error);
}

// Here -1 means all heroes, not the chosen one. Weapon 7 asks for key 0, held by weapon 100, and
// so lists after it. Hero 2 is in the catalogue but was never added, and Weapons throws instead of
// adding it.
TEST_F(WeaponsEquipTest, WeaponsListsOneHeroOrAllHeroesInOrder) {
  equip.GetChar(1);
  equip.GetChar(0).weapons.AddUnique(Weapon(7, 0));
  auto ids = [](const std::shared_ptr<std::vector<WeaponObj>>& list) {
    std::vector<int> out;
    for (const WeaponObj& w : *list) out.push_back(w.id);
    return out;
  };
  EXPECT_EQ(ids(equip.Weapons(-1)), (std::vector<int>{100, 7, 101}));
  EXPECT_EQ(ids(equip.Weapons(1)), std::vector<int>{101});
  EXPECT_NE(equip.Weapons(0), equip.Weapons(0));  // a new list each time
  EXPECT_THROW(equip.Weapons(2), quarnel::Error);
  EXPECT_THROW(equip.Weapons(-3), quarnel::Error);
}

}  // namespace
