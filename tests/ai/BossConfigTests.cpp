/*
 * Checks the boss configuration from both ends: small texts passed straight to the parser, each
 * with one fault, and the content directory loaded through a running engine harness. The parser
 * cases need no engine. The second test reads global instances, so it builds its harness before
 * asking for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ai/bosses/SCRBossConfig.h"
#include "ai/config/SCREnemiesConfig.h"
#include "ai/core/EnemiesType.h"
#include "platform/core/Error.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

TEST(BossConfigTest, ABrokenFileIsRefusedWithItsFault) {
  struct Case {
    std::string text;
    const char* fault;
  };
  const std::string head = R"({"kind": "config", "type": "SCRBossConfig", )";
  // The cases go from the outside in: text that is not JSON, valid JSON that is not an object, a
  // repeated key, no fields, an empty character, and fields that lack the character.
  for (const Case& c :
       {Case{"[", "invalid JSON"}, Case{"[]", "document: is not an object"},
        Case{head + R"("fields": {"character": "A/B", "character": "C/D"}})", "appears twice"},
        Case{R"({"kind": "config", "type": "SCRBossConfig"})", "\"fields\" is missing"},
        Case{head + R"("fields": {"character": ""}})", "\"character\""},
        Case{head + R"("fields": {"damage": 3}})", "settings: \"character\" is missing"}}) {
    SCOPED_TRACE(c.text);
    try {
      SCRBossConfig::Parse(c.text, "Configs/CNFBossConfig");
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_NE(e.message().find(c.fault), std::string::npos) << e.message();
    }
  }
  // The same head with good fields parses, so the refusals above come from the faults and not from
  // the shared head.
  EXPECT_EQ(SCRBossConfig::Parse(head + R"("fields": {"character": "A/B", "damage": 2}})", "f")->character,
            "A/B");
}

TEST(BossConfigTest, TheShippedConfigAndBossesLoadWithTheirWeapons) {
  quarnel::testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  quarnel::testing::EngineHarness h(options);
  EXPECT_EQ(SCRBossConfig::Instance().character, "Enemies/Bosses/IllusionistCopy");
  const auto& bosses = SCREnemiesConfig::Instance().bosses;
  // Fatal on a mismatch, because the loop below indexes the first three entries.
  ASSERT_EQ(bosses.size(), 3u);
  // The ring and the copies read a ranged weapon, the fat boss's actions a melee one.
  const std::string_view types[] = {EnemiesType::AICLOCKBOSS, EnemiesType::AIFATBOSS,
                                    EnemiesType::AIILLUSIONIST};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bosses[i].type, types[i]);
    // Checks both directions: the cast must succeed for the fat boss at index 1 and give null for
    // the other two.
    EXPECT_EQ(dynamic_cast<const SCREnemyWeaponMelee*>(bosses[i].weapon.get()) != nullptr, i == 1);
  }
}

}  // namespace
