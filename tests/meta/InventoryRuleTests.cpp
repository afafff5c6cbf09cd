/*
 * Checks two inventory rules with no scene or running game: the order SortForList gives a weapon
 * list, and how a description table parsed from JSON looks up and joins its keys. Each test builds
 * its input in memory and calls the rule directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/inventory/InventoryOrder.h"
#include "meta/inventory/SCRDescription.h"
#include "platform/core/Error.h"

namespace {
SaveControllerRecords::WeaponObj Weapon(int key, int rarity, int level) {
  SaveControllerRecords::WeaponObj weapon;
  weapon.primaryId = key;
  weapon.rarity = rarity;
  weapon.level = level;
  return weapon;
}
}  // namespace

TEST(InventoryOrder, EquippedFirstThenRarityDescendingThenLevelAscending) {
  std::vector<SaveControllerRecords::WeaponObj> list{Weapon(0, 0, 1), Weapon(1, 2, 5), Weapon(2, 0, 0),
                                                     Weapon(3, 2, 1), Weapon(4, 1, 9), Weapon(5, 0, 7)};
  // Key 5 leads despite rarity 0 because it is the equipped one; 3 precedes 1 on level within
  // rarity 2, as 2 precedes 0 within rarity 0.
  SortForList(list, 5);
  std::vector<int> keys;
  for (const auto& weapon : list) keys.push_back(weapon.primaryId);
  EXPECT_EQ(keys, (std::vector<int>{5, 3, 1, 4, 2, 0}));
}

TEST(WeaponDescription, JoinsTheKeysOfTheBlueprintsInOrderAndIgnoresUnknownOnes) {
  auto table = SCRDescription::Parse(
      R"({"kind":"config","type":"SCRDescription","fields":{"descriptions":[)"
      R"({"blueprintName":"Split","description":"desc_split"},{"blueprintName":"Homing","description":"desc_homing"},)"
      R"({"blueprintName":"Split","description":"second"}]}})",
      "CNFDescription");
  EXPECT_EQ((*table)["Split"], "desc_split") << "the first entry wins";
  EXPECT_EQ((*table)["Nope"], "");
  // Order follows the request, not the table, and an unknown name adds an empty string.
  EXPECT_EQ(table->GetDescription({"Homing", "Nope", "Split"}), "desc_homingdesc_split");
  EXPECT_EQ(table->GetDescription({}), "");
  EXPECT_THROW(
      SCRDescription::Parse(R"({"kind":"config","type":"SCRDescription","fields":{"descriptions":[{}]}})",
                            "CNFDescription"),
      quarnel::Error);
}
