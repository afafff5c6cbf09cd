/*
 * Turns parsed JSON into checked C++ values and reports a fault as an Error that names the file
 * and the entry. The optional number and string accessors hand a present member to their Require
 * counterpart, so both apply the same checks. Member notes each name it is asked for, and Close
 * compares the object against those notes, so Close must come after all the reads. The free
 * functions at the end use the reader and the type registry to check whole documents, fill records
 * and load text.
 */
#include "platform/engine/ConfigReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel {
namespace {

std::string Quoted(const char* name) {
  return std::string("\"") + name + "\"";
}

}  // namespace

ConfigReader::ConfigReader(std::string_view file, std::string entry, const Json& object)
    : file_(file), entry_(std::move(entry)), object_(object) {
  // Checked in the body, since Fail builds its message from the file and entry names stored above.
  if (!object_.is_object()) Fail("is not an object");
}

// Notes the name even when the member is absent, so that Close can list it among the accepted
// ones. The pointer refers into the caller's JSON and lives no longer than that.
const Json* ConfigReader::Member(const char* name) const {
  if (std::find(asked_.begin(), asked_.end(), name) == asked_.end()) asked_.emplace_back(name);
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

const Json& ConfigReader::Present(const char* name) const {
  const Json* value = Member(name);
  if (!value) Fail(Quoted(name) + " is missing");
  return *value;
}

const Json* ConfigReader::Find(const char* name) const {
  return Member(name);
}

const Json& ConfigReader::Require(const char* name) const {
  return Present(name);
}

bool ConfigReader::Bool(const char* name, bool fallback) const {
  const Json* value = Member(name);
  if (!value) return fallback;
  // An explicit null counts as present and fails here; only an absent member gives the fallback.
  if (!value->is_boolean()) Fail(Quoted(name) + " must be true or false");
  return value->get<bool>();
}

// The fallback is returned as it is, without the checks a present value goes through.
int ConfigReader::Int(const char* name, int fallback) const {
  return Member(name) ? RequireInt(name) : fallback;
}

int ConfigReader::RequireInt(const char* name) const {
  const Json& value = Present(name);
  // A number written as 3.0 is a floating-point value to the parser and is refused, too.
  if (!value.is_number_integer()) Fail(Quoted(name) + " must be an integer");
  // Must come before the signed read: 18446744073709551615 would turn into -1 as a long long and
  // pass the range check below.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT32_MAX)
    Fail(Quoted(name) + " is out of range");
  const auto wide = value.get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) Fail(Quoted(name) + " is out of range");
  return static_cast<int>(wide);
}

double ConfigReader::Double(const char* name, double fallback) const {
  return Member(name) ? RequireDouble(name) : fallback;
}

double ConfigReader::RequireDouble(const char* name) const {
  const Json& value = Present(name);
  // Integers are accepted as well, so 2 reads as 2.0.
  if (!value.is_number()) Fail(Quoted(name) + " must be a number");
  const auto wide = value.get<double>();
  if (!std::isfinite(wide)) Fail(Quoted(name) + " is out of range");
  return wide;
}

float ConfigReader::Float(const char* name, float fallback) const {
  return Member(name) ? RequireFloat(name) : fallback;
}

float ConfigReader::RequireFloat(const char* name) const {
  const double wide = RequireDouble(name);
  // Compared as a double before narrowing: 1e39 is finite as a double but beyond the float maximum
  // of about 3.4e38, and casting it would be undefined.
  if (!(std::fabs(wide) <= std::numeric_limits<float>::max())) Fail(Quoted(name) + " is out of range");
  return static_cast<float>(wide);
}

std::string ConfigReader::String(const char* name, const std::string& fallback) const {
  return Member(name) ? RequireString(name) : fallback;
}

std::string ConfigReader::RequireString(const char* name) const {
  const Json& value = Present(name);
  if (!value.is_string()) Fail(Quoted(name) + " must be a string");
  return value.get<std::string>();
}

std::vector<std::string> ConfigReader::Strings(const char* name) const {
  std::vector<std::string> result;
  const Json* value = Member(name);
  if (!value) return result;
  if (!value->is_array()) Fail(Quoted(name) + " must be an array of strings");
  for (const Json& item : *value) {
    // One item of another type refuses the whole member; no partial list is returned.
    if (!item.is_string()) Fail(Quoted(name) + " must be an array of strings");
    result.push_back(item.get<std::string>());
  }
  return result;
}

const Json& ConfigReader::Array(const char* name) const {
  const Json& value = Present(name);
  if (!value.is_array()) Fail(Quoted(name) + " must be an array");
  return value;
}

// Stops at the first member nobody asked for. After reads of "kind" and "names", a member "nmaes"
// gives: unknown member "nmaes" (it takes kind, names).
void ConfigReader::Close() const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(asked_.begin(), asked_.end(), it.key()) != asked_.end()) continue;
    std::string known;
    for (const std::string& name : asked_) known += (known.empty() ? "" : ", ") + name;
    Fail("unknown member \"" + it.key() + "\"" +
         (known.empty() ? " (it takes none)" : " (it takes " + known + ")"));
  }
}

void ConfigReader::Fail(const std::string& rule) const {
  throw Error(file_ + ": " + entry_ + ": " + rule, "Fix the entry in " + file_ + ".");
}

Json ParseConfigDocument(std::string_view text, std::string_view file) {
  return ParseJson(text, file, {.rejectDuplicateKeys = true});
}

Json ParseConfigFields(std::string_view text, std::string_view file, std::string_view type) {
  Json document = ParseConfigDocument(text, file);
  ConfigReader head(file, "document", document);
  if (head.RequireString("kind") != "config") head.Fail("\"kind\" must be \"config\"");
  if (head.RequireString("type") != type) head.Fail("\"type\" must be \"" + std::string(type) + "\"");
  if (!head.Require("fields").is_object()) head.Fail("\"fields\" must be an object");
  // The three reads above are all the head accepts, so a fourth member fails here.
  head.Close();
  // Require has proved that "fields" exists; on a non-const document, operator[] would otherwise
  // insert a null. Moving it out saves a copy, and the head reader is not used after this.
  return std::move(document["fields"]);
}

void ReadConfigRecord(const TypeInfo& type, void* record, const Json& fields, std::string_view file) {
  ReadContext context{std::string(file)};
  context.SetLogging(false);
  // Problems are examined only after the whole read, so the record may be partly filled when this
  // function throws.
  type.Read(record, fields, context);
  if (context.problems().empty()) return;
  // The early return guarantees at least one problem, so this cannot wrap. Three problems give the
  // first one's text and "(and 2 more)".
  const std::size_t more = context.problems().size() - 1;
  throw Error(context.problems().front() + (more ? " (and " + std::to_string(more) + " more)" : ""),
              "Fix the entry in " + std::string(file) + ".");
}

std::string LoadConfigText(Resources& resources, std::string_view path) {
  const TextAsset* asset = resources.LoadText(path);
  if (!asset) {
    // The hint spells out the file to add: the path Settings/Layers gives
    // content/Settings/Layers.json.
    throw Error(std::string(path) + ": the configuration file is missing",
                "Ship content/" + std::string(path) + ".json.");
  }
  return asset->text;
}

}  // namespace quarnel
