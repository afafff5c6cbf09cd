/*
 * Reads the same JSON texts into a registered record under the Content and Save policies and
 * compares the values, problems and skipped members that result. Registered fills the global type
 * registry on its first call, and ReadUnder does each read with a fresh record and context and
 * hands back an Outcome. The last test goes the other way first: it writes a record to JSON and
 * reads that text back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/TypeRegistry.h"

namespace {

using quarnel::Json;
using quarnel::ReadContext;
using quarnel::ReadPolicy;
using quarnel::TypeRegistry;

struct PolicyItem {
  int count = 1;
};

// The numbers start at values other than zero, so a field left alone can be told from one that was
// reset to zero.
struct PolicyRecord {
  int count = 7;
  float ratio = 0.5f;
  bool flag = false;
  std::optional<std::string> lang;
  // Starts as an empty list, not as null, so a null after a read must have come from the data.
  std::shared_ptr<std::vector<PolicyItem>> items = std::make_shared<std::vector<PolicyItem>>();
  std::map<std::string, int> weights;
  std::function<void()> onDone;  // not data

  int level() const { return level_; }
  void level(int value) { level_ = value; }

 private:
  int level_ = 3;
};

// The registry is global, so the static local makes the registration run once, however many tests
// call this.
const quarnel::TypeInfo& Registered() {
  static const bool once = [] {
    TypeRegistry& types = TypeRegistry::global();
    types.Register<PolicyItem>("PolicyItem").Field("count", &PolicyItem::count);
    // A plain Field takes a member pointer. The level goes through Property with lambdas, because
    // level_ is private and the name level stands for two overloads. The Opaque entry keeps onDone
    // known by name although neither policy fills it from data.
    types.Register<PolicyRecord>("PolicyRecord")
        .Field("count", &PolicyRecord::count)
        .Field("ratio", &PolicyRecord::ratio)
        .Field("flag", &PolicyRecord::flag)
        .Field("lang", &PolicyRecord::lang)
        .Field("items", &PolicyRecord::items)
        .Field("weights", &PolicyRecord::weights)
        .Opaque("onDone", &PolicyRecord::onDone)
        .Property(
            "level", [](const PolicyRecord& r) { return r.level(); },
            [](PolicyRecord& r, int v) { r.level(v); });
    return true;
  }();
  (void)once;
  return TypeRegistry::global().Require(typeid(PolicyRecord));
}

struct Outcome {
  PolicyRecord record;
  std::vector<std::string> problems;
  std::vector<std::string> skipped;
};

// The result of Read is not used; the tests judge by the problems and skipped members, copied out
// here because the context ends with the call.
Outcome ReadUnder(ReadPolicy policy, const std::string& text) {
  Outcome out;
  // The first argument becomes the prefix of each problem, as in "Configs/Policy: count: expected
  // an integer".
  ReadContext context("Configs/Policy", false, policy);
  // The problems are expected here, so they are collected without being logged.
  context.SetLogging(false);
  Registered().Read(&out.record, quarnel::ParseJson(text, "test"), context);
  out.problems = context.problems();
  out.skipped = context.skipped();
  return out;
}

// The same inputs under both policies: content refuses what it does not expect, a save skips what a newer
// version may have written and fails only on a value of the wrong kind.
TEST(ReadPolicyTest, ContentRefusesWhatASaveSkips) {
  struct Case {
    const char* what;
    const char* json;
    const char* contentProblem;  // "" when content reads it cleanly
    bool saveFails;
    // Runs on the content record and on the save record, so it may only check what both policies
    // have in common.
    std::function<void(const PolicyRecord&)> check;  // the values either policy leaves
  };
  // A problem does not undo the rest of the read: with {"count":2,"bogus":1} content reports
  // bogus, yet count is 2 under both policies. A value of the wrong kind leaves the default, so
  // "many" keeps count at 7.
  const Case cases[] = {
      {"unknown field", R"({"count":2,"bogus":1})", "Configs/Policy: bogus: not a field of PolicyRecord",
       false, [](const PolicyRecord& r) { EXPECT_EQ(r.count, 2); }},
      {"unknown field in a list item", R"({"items":[{"count":4,"extra":true}]})",
       "Configs/Policy: items[0].extra: not a field of PolicyItem", false,
       [](const PolicyRecord& r) { EXPECT_EQ(r.items->at(0).count, 4); }},
      {"wrong kind", R"({"count":"many"})", "Configs/Policy: count: expected an integer", true,
       [](const PolicyRecord& r) { EXPECT_EQ(r.count, 7); }},
      {"number for a flag", R"({"flag":1})", "Configs/Policy: flag: expected true or false", true,
       [](const PolicyRecord& r) { EXPECT_FALSE(r.flag); }},
      {"list item of the wrong kind", R"({"items":[{"count":1.5}]})",
       "Configs/Policy: items[0].count: expected an integer", true, [](const PolicyRecord&) {}},
      {"missing fields keep defaults", R"({})", "", false,
       [](const PolicyRecord& r) {
         EXPECT_EQ(r.count, 7);
         EXPECT_EQ(r.level(), 3);
         EXPECT_FALSE(r.lang);
       }},
      {"a field that is not data", R"({"onDone":"Quit"})", "Configs/Policy: onDone: cannot be read from data",
       false, [](const PolicyRecord& r) { EXPECT_FALSE(r.onDone); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome content = ReadUnder(ReadPolicy::Content, c.json);
    // An empty literal begins with its terminator, so this is false just for the cases that
    // content reads without a problem.
    if (*c.contentProblem) {
      // Stops the test unless there is exactly one problem, so the index below is valid.
      ASSERT_EQ(content.problems.size(), 1u);
      EXPECT_EQ(content.problems[0], c.contentProblem);
    } else {
      EXPECT_TRUE(content.problems.empty());
    }
    c.check(content.record);
    const Outcome save = ReadUnder(ReadPolicy::Save, c.json);
    EXPECT_EQ(!save.problems.empty(), c.saveFails);
    c.check(save.record);
  }
}

TEST(ReadPolicyTest, ASaveNamesTheMembersItSkipped) {
  const Outcome save = ReadUnder(ReadPolicy::Save, R"({"count":2,"future":{"a":1},"items":[{"extra":0}]})");
  EXPECT_TRUE(save.problems.empty());
  // The order is not that of the text, where "future" comes first: the member skipped inside the
  // list item is named before the record's own. The content of "future" is not listed separately.
  EXPECT_EQ(save.skipped, (std::vector<std::string>{"items[0].extra", "future"}));
}

TEST(ReadPolicyTest, OptionalsSharedListsMapsAndPropertiesRoundTrip) {
  PolicyRecord record;
  record.lang = "de";
  record.items->push_back({5});
  record.weights = {{"gold", 2}, {"wood", 9}};
  record.level(11);
  record.ratio = std::numeric_limits<float>::infinity();
  const Json written = Registered().Write(&record);
  EXPECT_TRUE(written["onDone"].is_null());
  EXPECT_EQ(written["ratio"], "Infinity");  // JSON has no infinity; a save reads the text back

  // Goes through text instead of passing the Json object on, so the values must survive printing
  // and parsing too.
  const Outcome back = ReadUnder(ReadPolicy::Save, written.dump());
  // GoogleTest evaluates the streamed message only when the check fails, which means the list has
  // an element for front().
  EXPECT_TRUE(back.problems.empty()) << back.problems.front();
  EXPECT_EQ(back.record.lang, std::optional<std::string>("de"));
  ASSERT_EQ(back.record.items->size(), 1u);
  EXPECT_EQ(back.record.items->at(0).count, 5);
  // Compares the pointers, not the contents.
  EXPECT_NE(back.record.items, record.items);  // a new list, not the written record's
  EXPECT_EQ(back.record.weights, record.weights);
  EXPECT_EQ(back.record.level(), 11);
  EXPECT_TRUE(std::isinf(back.record.ratio));

  // A text that is none is written empty and reads back as none; a list that is none is null.
  record.lang.reset();
  record.items = nullptr;
  // ReadUnder starts from a record with an empty list, so the null checked below shows that the
  // written null replaced it.
  const Outcome none = ReadUnder(ReadPolicy::Save, Registered().Write(&record).dump());
  EXPECT_FALSE(none.record.lang);
  EXPECT_EQ(none.record.items, nullptr);
}

}  // namespace
