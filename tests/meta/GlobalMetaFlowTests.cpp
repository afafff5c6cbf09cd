/*
 * Runs the inventory, chest and level systems together on a small rule set and follows requests
 * from the global context to the save. A test puts in a request or changes a component, steps
 * frames, then reads both the context and SaveController, since the two must agree. The work is
 * spread over frames: weapon changes and chest contents can take a further step to reach the save.
 * The hero catalogue, the chest queue and the save controller are reached statically, so the
 * fixture sets them up before the trees run.
 */
#include <algorithm>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/ChestSystems.h"
#include "meta/chests/SCRChests.h"
#include "meta/economy/StoreWrite.h"
#include "meta/inventory/InventoryBuild.h"
#include "meta/inventory/InventorySystems.h"
#include "meta/level/LevelSystems.h"
#include "meta/level/SCRLevelUpStats.h"
#include "platform/core/Random.h"
#include "runtime/lifetime/DestroySystems.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/RuleCatalogue.h"
#include "tests/meta/SharedRootHeroCatalogue.h"
#include "tests/support/FixtureContent.h"

namespace {
using WeaponObj = SaveControllerRecords::WeaponObj;

// Gives hero 0 the weapon ids from 0 and hero 1 those from 100, so a saved weapon with id 101
// lands with hero 1.
struct Heroes final : SharedRootHeroCatalogue {
  int HeroCount() const override { return 2; }
  int FirstWeaponId(int hero) const override { return hero * 100; }
};

WeaponObj Saved(int id, int level, int key) {
  WeaponObj weapon;
  weapon.id = id;
  weapon.level = level;
  weapon.primaryId = key;
  return weapon;
}

// Equal minimum and maximum fix the coins and the number of weapons, so tests can expect exact
// totals while the weapons themselves are still rolled. The three weights are why three chances
// are expected in the save after a roll.
SCRChests::Chest FixedChest(int coins, int count) {
  SCRChests::Chest chest;
  chest.minMoney = chest.maxMoney = coins;
  chest.minCount = chest.maxCount = count;
  chest.weights = {6, 3, 1};
  return chest;
}

// Content, hero catalogue, save and starting components are all in place before RunTrees, because
// the inventory is built from them. The step that follows lets the systems settle before a test
// begins.
class GlobalMetaFlowTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  GlobalMetaFlowTest() {
    // A fixed seed makes the chest rolls and the bonus offers the same on every run.
    quarnel::Random::global().Seed(21);
    content.Put(RuleCatalogue());
    auto chests = std::make_shared<SCRChests>();
    chests->chests = {FixedChest(50, 2), FixedChest(70, 1)};
    content.Put(chests);
    auto levelUps = std::make_shared<SCRLevelUpStats>();
    levelUps->levelUps = {
        {"bonusDmg", "a", 0.1}, {"critDmg", "b", 0.1}, {"armour", "c", 0.5}, {"speed", "d", 0.05}};
    content.Put(levelUps);
    // The catalogue is kept as a plain pointer to a member of this fixture, which is why the
    // destructor has to take it back.
    WeaponsEquipComponent::SetHeroCatalogue(&heroes);
    auto& progress = SaveController::Instance().GameProgress;
    // Two saved weapons of hero 0 claim key 0: the second moves to the lowest free key.
    *progress.allWeapons = {Saved(0, 2, 0), Saved(1, 0, 0), Saved(101, 3, 0)};
    *progress.equiped = {0, 0};
    *progress.charListOpen = {true, false};
    SaveController::Instance().Chest.rand =
        std::make_shared<std::vector<SaveControllerRecords::ChestProgress::ChestRand>>();
    global().SetMoney(0);
    global().SetLevel(1, 0);
    global().SetChoosenHero(0);
    // The component receives the very list the save record holds, so chances written by a roll are
    // in the save without a copy.
    global().SetChestProgress(SaveController::Instance().Chest.rand);
    global().SetLevelStats(0, 0, 0, 0, 0, 0, 1, -1);
    ChestRequests::Clear();
    for (auto system : std::initializer_list<std::shared_ptr<quarnel::ecs::ISystem>>{
             std::make_shared<EquipWeaponsSystem>(contexts()),
             std::make_shared<WeaponAddInventory>(contexts()), std::make_shared<LevelUpSystem>(contexts()),
             std::make_shared<GenerateNextLvlSystem>(contexts()),
             std::make_shared<GenerateRandomChest>(contexts()),
             std::make_shared<ChestProgressSystem>(contexts()), std::make_shared<LevelSystem>(contexts()),
             std::make_shared<CalculateLevelSystem>(contexts()),
             std::make_shared<LevelStatsSystem>(contexts())})
      global_->Add(system);
    // Paying the chest out in the clean tree lets a chest rolled by the systems above be paid in
    // the same frame.
    clean->Add(std::make_shared<RewardChestSystem>(contexts()));
    clean->Add(std::make_shared<MinusWeaponSystem>(contexts()));
    RunTrees();
    Step();
  }
  // The body runs before the heroes member is destroyed, so the static pointer never outlives its
  // target.
  ~GlobalMetaFlowTest() override {
    WeaponsEquipComponent::SetHeroCatalogue(nullptr);
    ChestRequests::Clear();
  }
  std::size_t HeroWeapons(int hero) { return global().weaponsEquip()->GetChar(hero).weapons.size(); }

  Heroes heroes;
};
}  // namespace

TEST_F(GlobalMetaFlowTest, InventoryIsBuiltFromTheSaveAndMirroredBack) {
  auto& hero0 = global().weaponsEquip()->GetChar(0);
  // Keys count per hero: weapons 0 and 1 both claimed key 0 of hero 0, so the second got key 1,
  // while weapon 101 keeps key 0 under hero 1.
  ASSERT_EQ(hero0.weapons.size(), 2u);
  EXPECT_EQ(hero0.weapons.at(1).id, 1) << "the colliding key moved to the lowest free one";
  EXPECT_EQ(hero0.weapons.at(1).rarity, 1) << "rarity comes from the catalogue";
  EXPECT_TRUE(hero0.opened);
  EXPECT_FALSE(global().weaponsEquip()->GetChar(1).opened);
  EXPECT_EQ(global().weaponsEquip()->GetChar(1).weapons.at(0).id, 101);
  const auto& saved = *SaveController::Instance().GameProgress.allWeapons;
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[1].primaryId, 1) << "the new key is written back";

  // Key 1 is equipped first, so the weapon removed next is not the one in use.
  global().mutableWeaponsEquip()->GetChar(0).equiped = 1;
  global().CreateEntity()->AddMinusWeapon(0);
  Step();
  EXPECT_EQ(HeroWeapons(0), 1u);
  // The removal runs in the clean tree, so the save is checked after the other systems have had
  // one more frame to mirror it.
  Step();
  EXPECT_EQ((*SaveController::Instance().GameProgress.equiped)[0], 1);
  EXPECT_EQ(SaveController::Instance().GameProgress.allWeapons->size(), 2u);
  for (GlobalEntity* request : global().GetGroup(GlobalMatcher::MinusWeapon()).GetEntities())
    EXPECT_TRUE(request->isDestroyEntity()) << "requests are marked for destruction at cleanup";
}

// A saved weapon the content lacks (an older or damaged save) is not shown, is logged once, and its record
// outlives every write of the inventory back into the save.
TEST_F(GlobalMetaFlowTest, ASavedWeaponTheCatalogueLacksStaysInTheSaveUntouched) {
  auto& progress = SaveController::Instance().GameProgress;
  // Level 4, key 3, type 1 and rarity 2 all differ from each other, so a field that was reset or
  // mixed up on the way would show.
  WeaponObj unknown = Saved(777, 4, 3);
  unknown.type = 1;
  unknown.rarity = 2;
  *progress.allWeapons = {Saved(0, 2, 0), unknown, Saved(101, 3, 0)};
  // Clears earlier messages, so the count of one below covers this build alone.
  h.ClearLog();
  global().ReplaceWeaponsEquip(BuildInventory(*progress.allWeapons, *progress.equiped, *progress.charListOpen,
                                              SCRWeapons::Instance()));
  EXPECT_EQ(h.LogOf(quarnel::LogType::Error).size(), 1u);
  EXPECT_TRUE(h.Logged(quarnel::LogType::Error, "777"));
  EXPECT_EQ(HeroWeapons(0), 1u);
  EXPECT_EQ(HeroWeapons(1), 1u) << "the other weapons are there";
  // Adding a weapon changes the inventory and so forces a write to the save. Four records must
  // result: two known, the unknown one and the new one.
  global().CreateEntity()->AddWeaponToInventory(0, 2, 1);
  Step(2);
  const auto& saved = *progress.allWeapons;
  ASSERT_EQ(saved.size(), 4u);
  // Looked up by id, since the test does not fix where in the list the record ends up.
  const auto kept = std::find_if(saved.begin(), saved.end(), [](const WeaponObj& w) { return w.id == 777; });
  ASSERT_NE(kept, saved.end()) << "the unknown weapon's record was dropped";
  EXPECT_EQ(kept->level, 4);
  EXPECT_EQ(kept->primaryId, 3);
  EXPECT_EQ(kept->type, 1);
  EXPECT_EQ(kept->rarity, 2);
}

TEST_F(GlobalMetaFlowTest, WeaponRequestsAreCarriedOutOnceAndGoneAtTheEndOfTheFrame) {
  // The fixture itself only gets requests marked; this system removes them, which the zero count
  // below relies on.
  clean->Add(std::make_shared<DestroyEntitySystem>(contexts()));
  auto& requests = global().GetGroup(GlobalMatcher::WeaponToInventory());
  // Run after run adds requests; none may stay behind to pile up in the context.
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    global().CreateEntity()->AddWeaponToInventory(0, 2, 1);
    global().CreateEntity()->AddWeaponToInventory(1, 100, 4);
    Step();
    // The heroes start with 2 and 1 weapons and gain one each per run, so three runs end at 5 + 4
    // = 9.
    EXPECT_EQ(HeroWeapons(0), 2u + run);
    EXPECT_EQ(HeroWeapons(1), 1u + run);
    EXPECT_EQ(requests.count(), 0);
  }
  // A frame without new requests: a request carried out again would raise the totals.
  Step();
  EXPECT_EQ(HeroWeapons(0) + HeroWeapons(1), 9u) << "a request is carried out once";
  EXPECT_EQ(SaveController::Instance().GameProgress.allWeapons->size(), 9u);
}

TEST_F(GlobalMetaFlowTest, TwoChestsRequestedInOnePassAreBothRolledShownAndPaid) {
  // The two ways of asking meet in one frame, and neither may displace the other. Chest 0 is
  // rolled first although the component already names chest 1, which follows a frame later: 50
  // coins, then 50 + 70 = 120.
  ChestRequests::Request(0);
  global().ReplaceLootbox(1);  // the way a shop purchase asks
  Step();
  EXPECT_EQ(global().money()->Value(), 50) << "coins arrive in the frame of the roll";
  EXPECT_EQ(global().lootbox()->lootBox, 0);
  EXPECT_FALSE(global().hasRewardChest()) << "paid out at the end of the frame";
  Step();
  EXPECT_EQ(global().money()->Value(), 120);
  EXPECT_EQ(global().lootbox()->lootBox, 1);
  // The chests hold 2 and 1 weapons; two more frames let them pass through the inventory into the
  // save, giving 3 + 3 = 6.
  Step(2);
  EXPECT_EQ(HeroWeapons(0) + HeroWeapons(1), 3u + 3u);
  const auto& luck = *SaveController::Instance().Chest.rand;
  ASSERT_EQ(luck.size(), 2u);
  EXPECT_EQ(&luck, global().chestProgress()->allElements.get())
      << "the record and the component share the list";
  ASSERT_TRUE(luck[0].weightChances);
  EXPECT_EQ(luck[0].weightChances->size(), 3u);
  EXPECT_EQ(SaveController::Instance().GameProgress.allWeapons->size(), 6u)
      << "the new weapons reach the save";
}

TEST_F(GlobalMetaFlowTest, ExperienceBecomesLevelsAndPointsAreSpentOnOfferedBonusesOnly) {
  // The two level-ups use 2530 of the 2531 points and leave 1. Level 3 against an upgrade level of
  // 1 then means two bonuses to choose.
  global().ReplaceLevel(1, 2531);
  Step(3);
  EXPECT_EQ(global().level()->value, 3);
  EXPECT_EQ(global().level()->exp, 1);
  EXPECT_EQ(SaveController::Instance().GameProgress.level, 3);
  const int offer = global().levelStats()->setUpgrades;
  // The offer is a bit mask over the four bonuses, and -1 means none. As -1 has every bit set, the
  // search below for a bonus not on offer needs this check to stop the test first.
  ASSERT_NE(offer, -1);
  EXPECT_EQ(std::bitset<32>(static_cast<unsigned>(offer)).count(), 3u);

  // Not on offer: no point spent.
  int missing = 0;
  while (offer & (1 << missing)) ++missing;
  global().CreateEntity()->AddUpgrade(missing);
  Step();
  EXPECT_EQ(global().levelStats()->upgrageLvl, 1);

  // The unknown type spends nothing either; force it onto the offer.
  global().mutableLevelStats()->setUpgrades = 0b0111;
  // Mask 0b0111 offers bonuses 0, 1 and 2, so index 2 is refused for its type and not for being
  // absent from the offer.
  global().CreateEntity()->AddUpgrade(2);
  Step();
  EXPECT_EQ(global().levelStats()->upgrageLvl, 1);
  EXPECT_DOUBLE_EQ(global().levelStats()->bonusDmg, 0);

  // Index 1 is the critical damage bonus of 0.1, a known type on offer, so it is the first request
  // to raise the upgrade level.
  global().CreateEntity()->AddUpgrade(1);
  Step();
  EXPECT_EQ(global().levelStats()->upgrageLvl, 2);
  EXPECT_DOUBLE_EQ(global().levelStats()->bonusCritDmg, 0.1);
  EXPECT_NE(global().levelStats()->setUpgrades, -1) << "one point left: a new offer at once";
  EXPECT_EQ(SaveController::Instance().LvlProgress.upgradeLvl, 2);
  EXPECT_EQ(SaveController::Instance().LvlProgress.lvlNextUpg, global().levelStats()->setUpgrades);

  // Turns the mask into indices, for example 0b1101 into 0, 2 and 3.
  const auto ids = [](int bits) {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i)
      if (bits & (1 << i)) out.push_back(i);
    return out;
  }(global().levelStats()->setUpgrades);
  // Steps around index 2, which would spend nothing and leave the last point unused.
  const int pick = ids.front() == 2 ? ids[1] : ids.front();
  global().CreateEntity()->AddUpgrade(pick);
  Step();
  EXPECT_EQ(global().levelStats()->upgrageLvl, 3);
  EXPECT_EQ(global().levelStats()->setUpgrades, -1) << "no point left: no offer";
  EXPECT_EQ(SaveController::Instance().LvlProgress.lvlNextUpg, -1);
}
