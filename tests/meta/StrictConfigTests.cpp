/*
 * Checks that the meta config parsers refuse damaged copies of the shipped files. A table lists
 * for each file its parser and the places to damage, and one shared helper does the work for each
 * row.
 */
#include <gtest/gtest.h>

#include "meta/chests/SCRChests.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/inventory/SCRDescription.h"
#include "meta/level/SCRLevelUpStats.h"
#include "meta/shop/SCRShopConfig.h"
#include "tests/support/ConfigSpoils.h"

namespace quarnel::testing {
namespace {

TEST(StrictMetaConfigs, BrokenCopiesOfTheShippedFilesAreRefusedNamingEntryAndMember) {
  // A row begins with the JSON path of an entry and the words the error should use for it, and
  // ends with a member and a value of the wrong kind, such as the text "many" for a count or the
  // number 5 for a colour. The lambdas drop the parsed result, which gives parsers with different
  // return types one common signature.
  const ConfigFamily families[] = {
      {"Configs/CNFChests",
       [](std::string_view text, std::string_view file) { SCRChests::Parse(text, file); },
       {{"/fields", "chests", "chests", "chests", 2},
        {"/fields/chests/1", "chest 1", "weights", "minMoney", "100"},
        {"/fields/chests/2/price", "chest 2 price", "", "value", 120}}},
      {"Configs/CNFDailyTask",
       [](std::string_view text, std::string_view file) { SCRDailyTasks::Parse(text, file); },
       {{"/fields", "daily tasks", "rewards", "tasks", "all"},
        {"/fields/tasks/0", "task 0", "", "value", "1"},
        {"/fields/rewards/0", "reward 0", "", "sprite", 3}}},
      {"Configs/CNFLevelUp",
       [](std::string_view text, std::string_view file) { SCRLevelUpStats::Parse(text, file); },
       {{"/fields/levelUps/2", "level-up 2", "value", "type", 1}}},
      {"Configs/CNFDescription",
       [](std::string_view text, std::string_view file) { SCRDescription::Parse(text, file); },
       {{"/fields/descriptions/0", "description 0", "blueprintName", "description", 5}}},
      {"Configs/CNFShopConfig",
       [](std::string_view text, std::string_view file) { SCRShopConfig::Parse(text, file); },
       {{"/fields", "shop", "bestOffer", "moneyColor", 5},
        {"/fields/moneys/1", "moneys 1", "", "count", "many"},
        {"/fields/prices/2", "price 2", "", "currency", "gems"}}},
  };
  // A new config type needs only a new row in the table above.
  for (const ConfigFamily& family : families) ExpectStrict(family);
}

}  // namespace
}  // namespace quarnel::testing
