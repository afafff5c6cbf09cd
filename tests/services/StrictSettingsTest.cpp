/*
 * Checks how strictly ServicesSettings reads its file. Parse must throw an Error that names the
 * file, the entry and the member at fault, both for spoilt copies of the shipped file and for
 * wrong achievement types. Read, in contrast, must turn such a refusal into default settings and a
 * logged error.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "services/ServicesSettings.h"
#include "tests/support/ConfigSpoils.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

TEST(StrictServicesSettings, BrokenCopiesOfTheShippedFileAreRefusedNamingEntryAndMember) {
  // Each entry gives its JSON pointer, its name in errors, a required member, a member to mistype
  // and the wrong value. For "/achievements/3" one copy loses "type" and another gets the target
  // "fifty". An empty third field skips the missing-member copy, and the final false says that the
  // file has no kind/type/fields head to spoil.
  ExpectStrict({"Configs/ServicesSettings",
                [](std::string_view text, std::string_view file) { ServicesSettings::Parse(text, file); },
                {{"", "settings", "", "achievements", "all"},
                 {"/achievements/3", "achievement 3", "type", "target", "fifty"},
                 {"/gamesService", "gamesService", "", "savedGames", 1},
                 {"/ads", "ads", "", "videoSeconds", "five"}},
                false});
}

TEST(StrictServicesSettings, AnAchievementTypeIsNamedOnceAndKnown) {
  // The number in the message is the entry's index from 0, so a repeated type is reported at its
  // second use, achievement 1.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"achievements": [{"type": "KillsTier1", "id": "a"}, {"type": "KillsTier1", "id": "b"}]})",
       "f: achievement 1: \"type\" \"KillsTier1\" appears twice"},
      {R"({"achievements": [{"type": "KillsTier9", "id": "a"}]})",
       "f: achievement 0: \"type\" \"KillsTier9\" is not an achievement type"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ServicesSettings::Parse(text, "f");
      ADD_FAILURE() << message << ": accepted";
    } catch (const Error& e) {
      EXPECT_NE(e.message().find(message), std::string::npos) << e.message();
    }
  }
}

// The services run without identifiers rather than stop the game; the refusal is logged.
TEST(StrictServicesSettings, ABrokenFileLeavesTheDefaultsAndSaysWhy) {
  EngineHarness h;
  // The gameId beside the misspelt member is valid, yet it must not come through: one bad member
  // refuses the whole file.
  h.WriteContent("Configs/ServicesSettings.json", R"({"ads": {"gameId": "g", "tetsMode": true}})");
  const ServicesSettings settings = ServicesSettings::Read(h.engine().resources());
  EXPECT_EQ(settings.adsGameId, "");
  EXPECT_TRUE(h.Logged(LogType::Error, "Configs/ServicesSettings: ads: unknown member \"tetsMode\""));
}

}  // namespace
}  // namespace quarnel::testing
