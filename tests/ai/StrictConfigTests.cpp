/*
 * Gives the shared strictness check the shipped enemy and boss configs, each with its parser and
 * the places to spoil.
 */
#include <gtest/gtest.h>

#include "ai/bosses/SCRBossConfig.h"
#include "ai/config/SCREnemiesConfig.h"
#include "tests/support/ConfigSpoils.h"

namespace quarnel::testing {
namespace {

TEST(StrictAiConfigs, BrokenCopiesOfTheShippedFilesAreRefusedNamingEntryAndMember) {
  // Paths count from zero and point into the shipped files, so those need at least two enemies and
  // three bosses; "/fields/bosses/2/weapon" is the entry "bosses 2 weapon".
  const ConfigFamily families[] = {
      {"Configs/CNFEnemiesList",
       [](std::string_view text, std::string_view file) { SCREnemiesConfig::Parse(text, file); },
       {{"/fields", "catalogue", "", "bosses", Json::object()},
        {"/fields/enemies/1", "enemies 1", "assetPath", "health", "tough"},
        {"/fields/bosses/2/weapon", "bosses 2 weapon", "kind", "scatter", "wide"},
        {"/fields/enemies/0/rate", "enemies 0 rate", "", "money", Json::array()}}},
      {"Configs/CNFBossConfig",
       [](std::string_view text, std::string_view file) { SCRBossConfig::Parse(text, file); },
       {{"/fields", "settings", "character", "damage", "high"}}},
  };
  for (const ConfigFamily& family : families) ExpectStrict(family);
}

}  // namespace
}  // namespace quarnel::testing
