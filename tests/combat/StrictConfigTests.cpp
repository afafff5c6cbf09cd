/*
 * Runs several combat config parsers through one shared strictness check. Each table row joins a
 * config's path, a lambda giving its parser a common signature, and the spots to spoil, so
 * covering another config takes only a new row.
 */
#include <gtest/gtest.h>

#include "combat/boosters/SCRBoosterConfig.h"
#include "combat/camera/SCRCameraConfig.h"
#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "tests/support/ConfigSpoils.h"

namespace quarnel::testing {
namespace {

TEST(StrictCombatConfigs, BrokenCopiesOfTheShippedFilesAreRefusedNamingEntryAndMember) {
  // A spot is a JSON pointer, the entry's label, two member names and a bad value. Pointer and
  // label must agree, counting from zero: /fields/_weapons/0/weapons/2 is "pack 0 weapon 2". The
  // lambdas drop Parse's result, so a refusal cannot show through it.
  const ConfigFamily families[] = {
      {"Configs/CNFPlayers",
       [](std::string_view text, std::string_view file) { SCRPlayer::Parse(text, file); },
       {{"/fields", "catalogue", "players", "players", "many"},
        {"/fields/players/1", "hero 1", "playerGo", "health", 2.5},
        {"/fields/players/0/price", "hero 0 price", "", "currency", "coins"}}},
      {"Configs/CNFMinimap",
       [](std::string_view text, std::string_view file) { SCRMinimap::Parse(text, file); },
       {{"/fields", "settings", "playerMarker", "defaultMaterial", Json::array()}}},
      {"Configs/CNFWeapons",
       [](std::string_view text, std::string_view file) { SCRWeapons::Parse(text, file); },
       {{"/fields/_weapons/1", "pack 1", "weapons", "weapons", Json::object()},
        {"/fields/_weapons/0/weapons/2", "pack 0 weapon 2", "objPath", "fireRate", "fast"},
        {"/fields/_weapons/1/weapons/0", "pack 1 weapon 0", "kind", "shootSound", "Swing"}}},
      {"Configs/CNFBoosterObj",
       [](std::string_view text, std::string_view file) { SCRBoosterConfig::Parse(text, file); },
       {{"/fields/allBoosters/3", "booster 3", "boosterAddTemplate", "value", 1.5}}},
      {"Configs/CNFCameraConfig",
       [](std::string_view text, std::string_view file) { SCRCameraConfig::Parse(text, file); },
       {{"/fields", "settings", "maxDistance", "minDistance", "near"},
        {"/fields/rotation", "rotation", "", "y", true}}},
  };
  // A fatal assertion inside ExpectStrict leaves only that call, so the remaining families still
  // run.
  for (const ConfigFamily& family : families) ExpectStrict(family);
}

}  // namespace
}  // namespace quarnel::testing
