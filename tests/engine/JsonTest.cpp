/*
 * Checks how ParseJson treats nesting depth, repeated keys and member order, and that it agrees
 * with the library parser on real files. Texts come from ManyKeys and Nested or stand inline;
 * ErrorOf turns a thrown Error into its message, so one table holds both texts that parse and
 * texts that must be refused. The last test walks the content folder of the source tree, so it
 * needs that tree on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "tests/support/SourceDir.h"

namespace quarnel::testing {
namespace {

// An object of `count` keys "k0".. and, at its end, `extra` again.
std::string ManyKeys(int count, const std::string& extra) {
  std::string text = "{";
  // Each numbered member ends in a comma because the extra one always follows: ManyKeys(2, "k0")
  // gives {"k0": 0, "k1": 1, "k0": -1}.
  for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + "\"" + extra + "\": -1}";
}

// Objects need a key at each level, so '{' opens with {"a": while another bracket stands alone.
// Nested(2, '[', ']') gives [[1]] and Nested(2, '{', '}') gives {"a":{"a":1}}.
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"a\":" : std::string(1, open);
  text += inner;
  text.append(depth, close);
  return text;
}

// The error ParseJson throws, or "" when it parses.
std::string ErrorOf(const std::string& text, JsonParseOptions options = {}) {
  try {
    ParseJson(text, "Content/Test.json", options);
    return {};
  } catch (const Error& e) {
    return e.message();
  }
}

TEST(ParseJsonTest, RefusesWhatIsNotSafeToReadNamingTheSource) {
  struct Case {
    const char* name;
    std::string text;
    JsonParseOptions options;
    std::string error;  // a part of the message; "" when the text parses
  };
  // The bound is inclusive: 256 levels parse and 257 do not. The unclosed text must fail on its
  // depth, not on its missing brackets, so the bound has to act while reading.
  const Case cases[] = {
      {"syntax error", R"({"a": [1, 2,)", {}, "Content/Test.json: invalid JSON: "},
      {"empty text", "", {}, "invalid JSON"},
      {"arrays at the bound", Nested(256, '[', ']'), {}, ""},
      {"arrays past the bound", Nested(257, '[', ']'), {}, "Content/Test.json: JSON nested deeper than 256"},
      {"objects past the bound", Nested(257, '{', '}'), {}, "nested deeper than 256"},
      {"a hundred thousand levels", Nested(100000, '[', ']'), {}, "nested deeper than 256"},
      {"a hundred thousand unclosed", std::string(100000, '['), {}, "nested deeper than 256"},
      {"a smaller bound", Nested(5, '[', ']'), {.maxDepth = 4}, "nested deeper than 4"},
      {"repeated key allowed", R"({"a": 1, "a": 2})", {}, ""},
      {"repeated key refused",
       R"({"a": 1, "b": {"c": 2}, "a": 3})",
       {.rejectDuplicateKeys = true},
       "the key \"a\" appears twice"},
      {"repeated key deep inside",
       R"([{"x": {"k": 1, "k": 2}}])",
       {.rejectDuplicateKeys = true},
       "the key \"k\" appears twice"},
      {"repeated key among many",
       ManyKeys(40, "k3"),
       {.rejectDuplicateKeys = true},
       "the key \"k3\" appears twice"},
      {"repeated key among a few",
       ManyKeys(5, "k3"),
       {.rejectDuplicateKeys = true},
       "the key \"k3\" appears twice"},
      {"many distinct keys", ManyKeys(40, "other"), {.rejectDuplicateKeys = true}, ""},
      {"same key in sibling and nested objects",
       R"({"a": {"a": 1}, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})",
       {.rejectDuplicateKeys = true},
       ""},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text, c.options);
    // An empty expectation needs an exact comparison, since searching for "" would succeed in
    // whatever message came back.
    if (c.error.empty())
      EXPECT_EQ(error, "") << c.name;
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ParseJsonTest, KeepsMembersInTheOrderOfTheText) {
  const Json json = ParseJson(R"({"z": 1, "a": [true, null, "s"], "m": {"k": 2.5}})", "inline");
  std::string keys;
  // Sorted keys would give "amz", so "zam" shows that the text's order is kept.
  for (const auto& [key, value] : json.items()) keys += key;
  EXPECT_EQ(keys, "zam");
  EXPECT_EQ(json["m"]["k"].get<double>(), 2.5);
  EXPECT_EQ(json["a"][2].get<std::string>(), "s");
}

TEST(ParseJsonTest, RepeatedKeysKeepTheFirstPlaceAndTheLastValue) {
  const Json json = ParseJson(R"({"a": 1, "b": 2, "a": {"c": 3}})", "inline");
  // Three members in the text leave two: the second "a" replaces the value 1 but stays ahead of
  // "b".
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json.begin().key(), "a");
  EXPECT_EQ(json["a"]["c"].get<int>(), 3);
}

// Every shipped content file reads as the library's own parser reads it.
TEST(ParseJsonTest, ReadsTheShippedContentAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() / "content")) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ReadSourceFile(std::filesystem::relative(entry.path(), SourceDir()).string());
    // Compared whole; printed by name only (the documents are long).
    EXPECT_TRUE(ParseJson(text, entry.path().string(), {.rejectDuplicateKeys = true}) == Json::parse(text))
        << entry.path();
    ++files;
  }
  // Without this count, a folder with no JSON files would pass with nothing compared.
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace quarnel::testing
