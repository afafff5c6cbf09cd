// The combat catalogues the inventory and the save checks read belong to one engine's content and end with
// it.
#include <gtest/gtest.h>

#include <string>

#include "combat/config/CombatConfig.h"
#include "data/Contexts.h"
#include "data/components/WeaponsEquipComponent.h"
#include "platform/core/Error.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/save/SaveRepair.h"
#include "tests/support/EngineHarness.h"

namespace {

// Writes a weapon configuration with one pack per first weapon id, and as many heroes.
void WriteHeroes(quarnel::testing::EngineHarness& h, std::initializer_list<int> firstWeapons) {
  // The running hero index is also written as each weapon's "type", which has to equal the index
  // of its pack. For {20, 21, 22} weapon 21 gets type 1 in pack 1 and pairs with Hero1.
  std::string packs, heroes;
  int hero = 0;
  for (int id : firstWeapons) {
    if (hero > 0) {
      packs += ",";
      heroes += ",";
    }
    packs += R"({"weapons": [{"kind": "shoot", "id": )" + std::to_string(id) + R"(, "type": )" +
             std::to_string(hero) +
             R"(, "avgDamage": 10, "fireRate": 2, "objPath": "Pistol", "speedBullet": 20}]})";
    heroes += R"({"playerGo": "Hero)" + std::to_string(hero) + R"(", "health": 100})";
    ++hero;
  }
  h.WriteContent("Configs/CNFWeapons.json",
                 R"({"kind": "config", "type": "SCRWeapons", "fields": {"_weapons": [)" + packs + "]}}");
  h.WriteContent("Configs/CNFPlayers.json",
                 R"({"kind": "config", "type": "SCRPlayer", "fields": {"players": [)" + heroes + "]}}");
}

class CombatCatalogueLifetime : public ::testing::Test {
 protected:
  // The hero catalogue pointer and the save catalogue are static state that outlives a test. They
  // are cleared here, while the harness and the contexts they were installed with are still alive,
  // so the next test starts with nothing installed.
  void TearDown() override {
    WeaponsEquipComponent::SetHeroCatalogue(nullptr);
    SaveCatalogue::current() = {};
    contexts.Reset();
  }

  quarnel::testing::EngineHarness h;
  Contexts contexts;
};

TEST_F(CombatCatalogueLifetime, ANewEngineReadsItsOwnCataloguesNotTheEndedOnes) {
  WriteHeroes(h, {10, 11});
  InstallCombatCatalogues(*ContentCatalogue::Of(h.engine()), *contexts.global);
  EXPECT_EQ(SaveCatalogue::current().heroCount, 2);
  EXPECT_TRUE(SaveCatalogue::current().hasWeapon(11));

  h.RestartEngine();  // the first engine ends with its content
  EXPECT_EQ(WeaponsEquipComponent::InstalledHeroCatalogue(), nullptr);
  // Tests the callable itself, not its answer: once the content has ended there is no look-up left
  // to call.
  EXPECT_FALSE(SaveCatalogue::current().hasWeapon);
  WeaponsEquipComponent before;
  EXPECT_THROW(before.GetChar(0), quarnel::Error);  // nothing to read until the new engine installs

  WriteHeroes(h, {20, 21, 22});
  InstallCombatCatalogues(*ContentCatalogue::Of(h.engine()), *contexts.global);
  const SaveCatalogue& save = SaveCatalogue::current();
  EXPECT_EQ(save.heroCount, 3);
  EXPECT_TRUE(save.hasWeapon(22));
  EXPECT_FALSE(save.hasWeapon(11));
  WeaponsEquipComponent equip;
  // Hero index 2 selects the third pack, whose only weapon is 22. An index of -1 selects the
  // chosen hero, so after choosing 1 the same call gives weapon 21.
  EXPECT_EQ(equip.GetChar(2).weapons.at(0).id, 22);
  contexts.global->SetChoosenHero(1);
  EXPECT_EQ(equip.GetChar(-1).weapons.at(0).id, 21);
}

TEST_F(CombatCatalogueLifetime, AnOlderContentEndingLeavesALaterInstallationInPlace) {
  WriteHeroes(h, {10, 11});
  // A second catalogue over the same resources, separate from the engine's own. It is installed
  // first, so its end must not clear what the later installation put in place.
  auto older = std::make_shared<ContentCatalogue>(&h.engine().resources());
  InstallCombatCatalogues(*older, *contexts.global);
  InstallCombatCatalogues(*ContentCatalogue::Of(h.engine()), *contexts.global);
  // Keeping the pointer lets the test tell an untouched installation from one that was cleared or
  // rebuilt.
  const WeaponsEquipComponent::HeroCatalogue* installed = WeaponsEquipComponent::InstalledHeroCatalogue();
  older.reset();
  EXPECT_EQ(WeaponsEquipComponent::InstalledHeroCatalogue(), installed);
  ASSERT_TRUE(SaveCatalogue::current().hasWeapon);
  EXPECT_TRUE(SaveCatalogue::current().hasWeapon(11));
}

TEST_F(CombatCatalogueLifetime, TheChosenHeroMustBeKnown) {
  WriteHeroes(h, {10, 11});
  InstallCombatCatalogues(*ContentCatalogue::Of(h.engine()), *contexts.global);
  WeaponsEquipComponent equip;
  // No hero was chosen in these contexts, so -1 has nothing to resolve to and the call throws
  // instead of falling back to a hero.
  EXPECT_THROW(equip.GetChar(-1), quarnel::Error);
}

}  // namespace
