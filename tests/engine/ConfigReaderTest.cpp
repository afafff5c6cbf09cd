/*
 * Feeds faulty JSON to three readers of content and checks the text of each refusal: a
 * ConfigReader sequence written out by hand, a configuration loaded through the type registry, and
 * the layer names read when the engine starts. The first calls the parser directly and catches
 * Error. The other two write a file through EngineHarness and search the engine's log, because
 * there a fault shows as a null resource or a layer of -1 and not as an exception. Expected
 * messages are matched as substrings, so a table may give just the telling part.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Resources.h"
#include "tests/engine/TestTypes.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

// Reads "fields" of a {"kind": "config", "type": "Wave"} text as one wave entry with a required count,
// optional name, speed and flag, and a nested optional "spawn" entry.
void ReadWave(std::string_view text) {
  // The head is checked here, before a field is read: a wrong type, a stray head member, missing
  // fields, a repeated key or too deep a nesting throws from this call and not from the reader
  // below.
  const Json fields = ParseConfigFields(text, "Configs/CNFWave", "Wave");
  const ConfigReader in("Configs/CNFWave", "wave 0", fields);
  in.RequireInt("count");
  in.String("name");
  in.Float("speed", 1);
  in.Bool("boss", false);
  if (const Json* spawn = in.Find("spawn")) {
    // The nested entry gets a reader with its own label, which is why its refusals say "wave 0
    // spawn" and not "wave 0".
    const ConfigReader at("Configs/CNFWave", "wave 0 spawn", *spawn);
    at.Strings("points");
    at.Close();
  }
  // Comes after the last read: the reader learns the permitted members from the calls made on it,
  // and the list in the "unknown member" message follows their order. A member read after this
  // point would be refused as unknown.
  in.Close();
}

// Puts members inside a correct head, so a case differs from a good file in its fields alone. The
// text is spliced in unparsed, which lets a case hold repeated keys.
std::string Wave(const std::string& fields) {
  return R"({"kind": "config", "type": "Wave", "fields": {)" + fields + "}}";
}

TEST(ConfigReaderTest, EachRuleIsRefusedNamingFileEntryAndMember) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // The out-of-range values are valid JSON numbers that the target type cannot hold: 3000000000 is
  // above the int limit of 2147483647, and 1e300 is above a float's 3.4e38. The deep case opens
  // 300 arrays against a bound of 256; its expected text stops after the first two indices because
  // the reported path goes on.
  const Case cases[] = {
      {"unknown member", Wave(R"("count": 2, "cuont": 3)"),
       "Configs/CNFWave: wave 0: unknown member \"cuont\" (it takes count, name, speed, boss, spawn)"},
      {"unknown nested member", Wave(R"("count": 2, "spawn": {"points": [], "point": "A"})"),
       "Configs/CNFWave: wave 0 spawn: unknown member \"point\""},
      {"missing required", Wave(R"("name": "w")"), "Configs/CNFWave: wave 0: \"count\" is missing"},
      {"wrong type: integer", Wave(R"("count": 2.5)"),
       "Configs/CNFWave: wave 0: \"count\" must be an integer"},
      {"wrong type: string", Wave(R"("count": 2, "name": 7)"), "wave 0: \"name\" must be a string"},
      {"wrong type: number", Wave(R"("count": 2, "speed": "fast")"), "wave 0: \"speed\" must be a number"},
      {"wrong type: flag", Wave(R"("count": 2, "boss": 1)"), "wave 0: \"boss\" must be true or false"},
      {"wrong type: null", Wave(R"("count": null)"), "wave 0: \"count\" must be an integer"},
      {"wrong type: strings", Wave(R"("count": 2, "spawn": {"points": ["A", 1]})"),
       "wave 0 spawn: \"points\" must be an array of strings"},
      {"wrong type: entry", Wave(R"("count": 2, "spawn": [])"), "wave 0 spawn: is not an object"},
      {"integer past int", Wave(R"("count": 3000000000)"), "wave 0: \"count\" is out of range"},
      {"number past float", Wave(R"("count": 1, "speed": 1e300)"), "wave 0: \"speed\" is out of range"},
      {"repeated key", Wave(R"("count": 2, "count": 3)"),
       "Configs/CNFWave: the key \"count\" appears twice in one object (in fields)"},
      {"too deep", Wave(R"("count": 2, "spawn": )" + std::string(300, '[') + std::string(300, ']')),
       "Configs/CNFWave: JSON nested deeper than 256 levels (in fields.spawn[0][0]"},
      {"another type", R"({"kind": "config", "type": "Other", "fields": {}})",
       "Configs/CNFWave: document: \"type\" must be \"Wave\""},
      {"unknown head member", R"({"kind": "config", "type": "Wave", "fields": {"count": 1}, "note": ""})",
       "Configs/CNFWave: document: unknown member \"note\""},
      {"no fields", R"({"kind": "config", "type": "Wave"})",
       "Configs/CNFWave: document: \"fields\" is missing"},
  };
  // Guards against a reader that refuses everything: the same calls must accept a text with all
  // five members. The speed is written as 2, so a whole number has to pass for a float.
  EXPECT_NO_THROW(
      ReadWave(Wave(R"("count": 2, "name": "w", "speed": 2, "boss": true, "spawn": {"points": ["A"]})")));
  for (const Case& c : cases) {
    try {
      ReadWave(c.text);
      // Reached only when ReadWave returned normally. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Error& e) {
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.what << ": " << e.message();
      EXPECT_FALSE(e.hint().empty()) << c.what;
    }
  }
}

// A configuration read through the type registry is refused whole, not kept half read.
TEST(ConfigReaderTest, RegisteredConfigurationsAreRefusedOnAnyFault) {
  // Done before a harness loads the file, so that the name "SampleConfig" in its text can be
  // resolved to the type.
  RegisterTestTypes();
  struct Case {
    const char* what;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown field", R"({"kind":"config","type":"SampleConfig","fields":{"waves":9,"wave":1}})",
       "Configs/CNFWaves: wave: not a field of SampleConfig"},
      {"wrong type", R"({"kind":"config","type":"SampleConfig","fields":{"waves":"nine"}})",
       "Configs/CNFWaves: waves: "},
      {"repeated key", R"({"kind":"config","type":"SampleConfig","fields":{"waves":9,"waves":8}})",
       "Configs/CNFWaves: the key \"waves\" appears twice"},
      {"unknown head member", R"({"kind":"config","type":"SampleConfig","fields":{},"extra":1})",
       "Configs/CNFWaves: document: unknown member \"extra\""},
  };
  for (const Case& c : cases) {
    // A new engine for each case: the path is the same throughout, so a shared one could answer
    // from an earlier load and would mix the logs.
    EngineHarness h;
    h.WriteContent("Configs/CNFWaves.json", c.text);
    EXPECT_EQ(h.engine().resources().Load<SampleConfig>("Configs/CNFWaves"), nullptr) << c.what;
    // Asks again for a resource that has just been refused; together with the count below, this
    // shows that the second attempt also gives null but adds no second log entry.
    EXPECT_EQ(h.engine().resources().Load<SampleConfig>("Configs/CNFWaves"), nullptr) << c.what;
    EXPECT_TRUE(h.Logged(LogType::Error, c.logged)) << c.what;
    EXPECT_EQ(h.LogOf(LogType::Error).size(), 1u) << c.what << ": a refusal is reported once";
  }
}

TEST(ConfigReaderTest, ABrokenLayerFileNamesNoLayerAndSaysWhy) {
  struct Case {
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"kind":"layers","names":{"Player":8},"name":{}})",
       "Settings/Layers: document: unknown member \"name\""},
      {R"({"kind":"layers","names":{"Player":8,"Enemy":32}})",
       "Settings/Layers: names: \"Enemy\" must be a layer"},
      {R"({"kind":"layers","names":{"Player":"8"}})",
       "Settings/Layers: names: \"Player\" must be an integer"},
      {R"({"kind":"layers","names":{"Player":8,"Player":9}})",
       "Settings/Layers: the key \"Player\" appears twice"},
  };
  for (const Case& c : cases) {
    EngineHarness h;
    h.WriteContent("Settings/Layers.json", c.text);
    // The harness already had an engine when the file was written, so the names take effect with a
    // new one.
    h.RestartEngine();  // reads the layer names
    // Player is a good entry in the first two cases, so -1 shows that one fault discards the whole
    // file and not just the entry at fault.
    EXPECT_EQ(h.engine().layers().NameToLayer("Player"), -1) << c.text;
    EXPECT_TRUE(h.Logged(LogType::Error, c.logged)) << c.text;
  }
}

}  // namespace
}  // namespace quarnel::testing
