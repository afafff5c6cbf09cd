#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"

namespace quarnel {
class Resources;
}

// Reads the members of one entry of a configuration file. Every fault names the file, the entry and the
// rule, so that a broken file is fixed without a debugger.
class ConfigReader {
 public:
  ConfigReader(std::string_view file, std::string entry, const quarnel::Json& object);

  // A member read when present, the default otherwise; a member of the wrong type is an error.
  int Int(const char* name, int fallback) const;
  float Float(const char* name, float fallback) const;
  std::string String(const char* name, const std::string& fallback = {}) const;
  std::vector<std::string> Strings(const char* name) const;
  // The member, which must be present and an array.
  const quarnel::Json& Array(const char* name) const;

  // Throws the error for this entry: "<file>: <entry>: <rule>".
  [[noreturn]] void Fail(const std::string& rule) const;

  const std::string& entry() const { return entry_; }
  const quarnel::Json& object() const { return object_; }

 private:
  const quarnel::Json* Member(const char* name) const;

  std::string file_;
  std::string entry_;
  const quarnel::Json& object_;
};

// The "fields" object of a {"kind": "config", "type": type, "fields": {...}} document parsed from text.
quarnel::Json ParseConfigFields(std::string_view text, std::string_view file, std::string_view type);

// The text of a configuration resource; fails naming the path when it is missing.
std::string LoadConfigText(quarnel::Resources& resources, std::string_view path);
