/*
 * Reads typed members from parsed JSON and turns each mismatch into an error that names the file
 * and entry. The typed readers look a member up through Member, test its type and range, and
 * report through Fail. ParseConfigFields uses such a reader to check a document's envelope before
 * returning its fields, and LoadConfigText supplies the raw text.
 */
#include "combat/config/ConfigReader.h"

#include <cmath>
#include <limits>

#include "platform/core/Error.h"
#include "platform/engine/Resources.h"

using quarnel::Json;

// Keeps a reference to the object, which must outlive the reader. The names are set before the
// body runs, so Fail can already use them.
ConfigReader::ConfigReader(std::string_view file, std::string entry, const Json& object)
    : file_(file), entry_(std::move(entry)), object_(object) {
  if (!object_.is_object()) Fail("is not an object");
}

// Null means absent. A member that is present with a JSON null is still returned, so the typed
// readers reject it instead of using the fallback.
const Json* ConfigReader::Member(const char* name) const {
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

int ConfigReader::Int(const char* name, int fallback) const {
  const Json* value = Member(name);
  if (!value) return fallback;
  if (!value->is_number_integer()) Fail(std::string("\"") + name + "\" must be an integer");
  // Read in 64 bits first, so that 2147483648 is reported as out of range and not wrapped to a
  // negative int.
  const auto wide = value->get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) Fail(std::string("\"") + name + "\" is out of range");
  return static_cast<int>(wide);
}

float ConfigReader::Float(const char* name, float fallback) const {
  const Json* value = Member(name);
  if (!value) return fallback;
  if (!value->is_number()) Fail(std::string("\"") + name + "\" must be a number");
  const auto wide = value->get<double>();
  // Written as a negated comparison so that NaN fails too; 1e39 fails because it exceeds the
  // largest float.
  if (!(std::fabs(wide) <= std::numeric_limits<float>::max()))
    Fail(std::string("\"") + name + "\" is out of range");
  return static_cast<float>(wide);
}

std::string ConfigReader::String(const char* name, const std::string& fallback) const {
  const Json* value = Member(name);
  if (!value) return fallback;
  if (!value->is_string()) Fail(std::string("\"") + name + "\" must be a string");
  return value->get<std::string>();
}

std::vector<std::string> ConfigReader::Strings(const char* name) const {
  std::vector<std::string> result;
  const Json* value = Member(name);
  if (!value) return result;
  if (!value->is_array()) Fail(std::string("\"") + name + "\" must be an array of strings");
  for (const Json& item : *value) {
    if (!item.is_string()) Fail(std::string("\"") + name + "\" must be an array of strings");
    result.push_back(item.get<std::string>());
  }
  return result;
}

// Has no fallback: an absent member and one of another type give the same error. The reference
// points into the reader's object.
const Json& ConfigReader::Array(const char* name) const {
  const Json* value = Member(name);
  if (!value || !value->is_array()) Fail(std::string("\"") + name + "\" must be an array");
  return *value;
}

void ConfigReader::Fail(const std::string& rule) const {
  throw quarnel::Error(file_ + ": " + entry_ + ": " + rule, "Fix the entry in " + file_ + ".");
}

Json ParseConfigFields(std::string_view text, std::string_view file, std::string_view type) {
  Json document = quarnel::ParseJson(text, file, {.rejectDuplicateKeys = true});
  ConfigReader root(file, "document", document);
  // An absent "kind" reads as an empty string and so fails here as well.
  if (root.String("kind") != "config") root.Fail("\"kind\" must be \"config\"");
  if (root.String("type") != type) root.Fail("\"type\" must be \"" + std::string(type) + "\"");
  auto fields = document.find("fields");
  if (fields == document.end() || !fields->is_object()) root.Fail("\"fields\" must be an object");
  // Returns a copy, because the document it belongs to ends with this function.
  return *fields;
}

std::string LoadConfigText(quarnel::Resources& resources, std::string_view path) {
  const quarnel::TextAsset* asset = resources.LoadText(path);
  if (!asset) {
    throw quarnel::Error(std::string(path) + ": the configuration file is missing",
                         "Ship content/" + std::string(path) + ".json.");
  }
  return asset->text;
}
