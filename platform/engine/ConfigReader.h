#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/JsonFwd.h"

namespace quarnel {

class TypeInfo;
class Resources;

// Reads the members of one entry of a configuration file. Every fault names the file, the entry and the
// member, so that a broken file is fixed without a debugger. The reader remembers each member it is asked
// for; Close() then refuses every other member, so a misspelt name is an error instead of a silent default.
class ConfigReader {
 public:
  // Keeps a reference to object, which must outlive the reader; file and entry are copied.
  ConfigReader(std::string_view file, std::string entry, const Json& object);

  // Optional members: the fallback when absent; a member of the wrong type is an error.
  bool Bool(const char* name, bool fallback) const;
  int Int(const char* name, int fallback) const;
  float Float(const char* name, float fallback) const;
  double Double(const char* name, double fallback) const;
  std::string String(const char* name, const std::string& fallback = {}) const;
  // Absent: empty.
  std::vector<std::string> Strings(const char* name) const;
  // The member when present, null otherwise.
  const Json* Find(const char* name) const;

  // Required members: absence is an error naming the member.
  int RequireInt(const char* name) const;
  float RequireFloat(const char* name) const;
  double RequireDouble(const char* name) const;
  std::string RequireString(const char* name) const;
  const Json& Require(const char* name) const;
  const Json& Array(const char* name) const;

  // Refuses every member no accessor above asked for. Call it once the entry is read.
  void Close() const;

  // Throws the error for this entry: "<file>: <entry>: <rule>".
  [[noreturn]] void Fail(const std::string& rule) const;

  const std::string& file() const { return file_; }
  const std::string& entry() const { return entry_; }
  const Json& object() const { return object_; }

 private:
  const Json* Member(const char* name) const;
  const Json& Present(const char* name) const;

  std::string file_;
  std::string entry_;
  const Json& object_;
  mutable std::vector<std::string> asked_;
};

// The "fields" object of a {"kind": "config", "type": type, "fields": {...}} document parsed from text
// through the JSON guards (depth, repeated keys). The document holds nothing else.
Json ParseConfigFields(std::string_view text, std::string_view file, std::string_view type);

// A configuration document without the config head (its own format) parsed through the same guards.
Json ParseConfigDocument(std::string_view text, std::string_view file);

// Reads `fields` into `record`, of the registered `type`, under the content rules of the type registry: a
// member that is not a field, or a value of the wrong kind, is refused as "<file>: <field>: <problem>".
void ReadConfigRecord(const TypeInfo& type, void* record, const Json& fields, std::string_view file);

// The text of a configuration resource; fails naming the path when it is missing.
std::string LoadConfigText(Resources& resources, std::string_view path);

}  // namespace quarnel
