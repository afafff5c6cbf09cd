#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "tests/support/SourceDir.h"

namespace quarnel::testing {

// One broken variant of a configuration file and the words its refusal must hold.
struct ConfigSpoil {
  std::string what;
  std::string text;
  std::vector<std::string> words;
};

// Where the configuration reader should find a fault: an entry of `document` (a JSON pointer), the name
// the reader gives that entry in its errors, a member it requires and a member with a value of the wrong
// type for it.
struct SpoiltEntry {
  std::string pointer;
  std::string name;
  std::string required;  // empty: the entry requires nothing
  std::string typed;
  Json wrongValue;
};

// "/fields/players/0" as the JSON guards spell it: "fields.players[0]".
inline std::string JsonPathOf(std::string_view pointer) {
  std::string path;
  std::size_t at = 1;
  while (at <= pointer.size() && at > 0) {
    const std::size_t next = pointer.find('/', at);
    const std::string step(
        pointer.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    const bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
    path += index ? "[" + step + "]" : (path.empty() ? "" : ".") + step;
    at = next == std::string_view::npos ? 0 : next + 1;
  }
  return path;
}

// The broken variants of `document` (a file that loads) for each rule of the reader, at `entry`:
// an unknown member, a required member left out, a member of the wrong type, a repeated key and a value
// nested past the depth bound.
inline std::vector<ConfigSpoil> SpoilEntry(const Json& document, const std::string& file,
                                           const SpoiltEntry& entry) {
  const Json::json_pointer at(entry.pointer);
  const std::string prefix = file + ": " + entry.name + ": ";
  std::vector<ConfigSpoil> spoils;
  auto add = [&](std::string what, Json spoilt, std::vector<std::string> words) {
    spoils.push_back({std::move(what), spoilt.dump(), std::move(words)});
  };
  Json unknown = document;
  unknown[at]["helth"] = 1;
  add("unknown member", unknown, {prefix + "unknown member \"helth\""});
  if (!entry.required.empty()) {
    Json missing = document;
    missing[at].erase(entry.required);
    add("missing " + entry.required, missing, {prefix + "\"" + entry.required + "\" is missing"});
  }
  Json typed = document;
  typed[at][entry.typed] = entry.wrongValue;
  add("wrong type of " + entry.typed, typed, {prefix + "\"" + entry.typed + "\" must be"});

  Json repeated = document;
  repeated[at]["twiceMarker"] = 1;
  ConfigSpoil twice{"repeated key", repeated.dump(), {}};
  twice.text.replace(twice.text.find("\"twiceMarker\":1"), 15, "\"copy\":1,\"copy\":2");
  const std::string path = JsonPathOf(entry.pointer);
  twice.words = {file + ": the key \"copy\" appears twice",
                 "(in " + (path.empty() ? "the document" : path) + ")"};
  spoils.push_back(std::move(twice));

  Json deep = document;
  deep[at]["deep"] = 0;
  ConfigSpoil tooDeep{"too deep", deep.dump(), {}};
  tooDeep.text.replace(tooDeep.text.find("\"deep\":0"), 8,
                       "\"deep\":" + std::string(300, '[') + std::string(300, ']'));
  tooDeep.words = {file + ": JSON nested deeper than", "(in " + (path.empty() ? "" : path + ".") + "deep["};
  spoils.push_back(std::move(tooDeep));
  return spoils;
}

// A shipped content file ("Configs/CNFPlayers") as a document.
inline Json ShippedConfig(const std::string& resource) {
  return ParseJson(ReadSourceFile("content/" + resource + ".json"), resource);
}

// Every variant must be refused with a quarnel::Error holding each of its words.
inline void ExpectRefused(const std::function<void(std::string_view text)>& parse,
                          const std::vector<ConfigSpoil>& spoils) {
  for (const ConfigSpoil& spoil : spoils) {
    SCOPED_TRACE(spoil.what);
    try {
      parse(spoil.text);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      for (const std::string& word : spoil.words)
        EXPECT_NE(e.message().find(word), std::string::npos)
            << "wanted: " << word << "\ngot: " << e.message();
    }
  }
}

// A configuration file that ships: its parser and the entries to spoil. The head of the document
// ({"kind", "type", "fields"}) is spoilt too unless the file has none.
struct ConfigFamily {
  std::string file;
  std::function<void(std::string_view text, std::string_view file)> parse;
  std::vector<SpoiltEntry> entries;
  bool hasHead = true;
};

// The shipped file loads, and every spoilt copy of it is refused naming the file, the entry and the member.
inline void ExpectStrict(const ConfigFamily& family) {
  SCOPED_TRACE(family.file);
  const Json shipped = ShippedConfig(family.file);
  const auto parse = [&](std::string_view text) { family.parse(text, family.file); };
  ASSERT_NO_THROW(parse(shipped.dump()));
  std::vector<SpoiltEntry> entries = family.entries;
  if (family.hasHead) entries.push_back({"", "document", "kind", "type", 3});
  for (const SpoiltEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    ExpectRefused(parse, SpoilEntry(shipped, family.file, entry));
  }
}

}  // namespace quarnel::testing
