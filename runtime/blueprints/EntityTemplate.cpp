/*
 * Reads one blueprint from JSON and checks only its shape. Whether the context and the component
 * names exist is left to ReadBlueprint in the loader.
 */
#include "runtime/blueprints/EntityTemplate.h"

#include "platform/core/Error.h"

namespace {
const char* kHint =
    "A blueprint is an object with the text fields Name, Context and Tags and an object Components.";

std::string ReadText(const quarnel::Json& json, const char* key) {
  auto it = json.find(key);
  // Absent and null both read as empty, while a value of another type, such as a number for Name,
  // is an error and is not converted.
  if (it == json.end() || it->is_null()) return {};
  if (!it->is_string())
    throw quarnel::Error(std::string("blueprint field ") + key + " must be a text", kHint);
  return it->get<std::string>();
}
}  // namespace

EntityTemplate EntityTemplate::FromJson(const quarnel::Json& json) {
  if (!json.is_object()) throw quarnel::Error("a blueprint must be a JSON object", kHint);
  EntityTemplate out;
  out.Name = ReadText(json, "Name");
  out.Context = ReadText(json, "Context");
  out.Tags = ReadText(json, "Tags");
  // Without this field the default empty object stays, so callers can loop over Components without
  // a test.
  if (auto it = json.find("Components"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw quarnel::Error("blueprint field Components must be an object", kHint);
    out.Components = *it;
  }
  return out;
}

std::string EntityTemplate::ToString() const {
  return "Name : " + Name + ", Context : " + Context + ", Tags : " + Tags + ", ";
}
