/*
 * Turns registered records into XML text and back, with the registry's JSON form as the step
 * between. Serialize gets the JSON from the registry, then WriteRecord and Write walk it along
 * with the field shapes. Deserialize parses the text, ReadRecord and Read build JSON from the
 * elements, and the registry fills the record from that. Both directions share ElementName,
 * ItemName and kMirrored, so changing a name there also stops texts already stored from matching.
 */
#include "runtime/save/XMLSerialization.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <typeindex>

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/save/SaveTypes.h"

namespace {

using quarnel::Json;
using Shape = quarnel::fields::Shape;
using Kind = Shape::Kind;

// For shapes of Kind::Record, whose `type` is dereferenced here.
const quarnel::TypeInfo& RecordOf(const Shape& shape) {
  return quarnel::TypeRegistry::global().Require(std::type_index(*shape.type));
}

// Records are named by the last part of their registered name ("ShopComponent.WeaponShop" -> "WeaponShop").
std::string ElementName(const quarnel::TypeInfo& record) {
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  const std::string& name = record.name();
  return name.substr(name.rfind('.') + 1);
}

// The name depends on the shape alone, never on the value, so the reader can pick out a list's
// items by the same name.
std::string ItemName(const Shape& shape) {
  switch (shape.kind) {
    case Kind::Boolean:
      return "boolean";
    case Kind::Integer:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::Double:
      return "double";
    case Kind::Text:
      return "string";
    case Kind::Record:
      return ElementName(RecordOf(shape));
    default:
      return "item";
  }
}

// to_chars ignores the locale and writes the shortest text that reads back to the same value. It
// adds no terminating zero, so the string is built up to `end`.
template <class F>
std::string NumberText(F value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string ScalarText(const Json& value, const Shape& shape) {
  switch (shape.kind) {
    case Kind::Boolean:
      return value.get<bool>() ? "true" : "false";
    case Kind::Integer:
      return NumberText(value.get<std::int64_t>());
    case Kind::Float:
    case Kind::Double:
      // The XML schema's spelling of the non-finite values.
      if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return text == quarnel::fields::kNaN ? "NaN" : text == quarnel::fields::kInfinity ? "INF" : "-INF";
      }
      // Taking a float as a double would write its extra digits: 0.1f would come out as
      // 0.10000000149011612 instead of 0.1.
      return shape.kind == Kind::Float ? NumberText(value.get<float>()) : NumberText(value.get<double>());
    default:
      return value.get<std::string>();
  }
}

// Public properties the record serialiser writes after a record's fields, each mirroring a field.
struct MirroredProperty {
  std::string_view record;
  const char* property;
  std::string_view field;
};
constexpr MirroredProperty kMirrored[] = {{"WeaponObj", "PrimaryId", "primaryId"}};

// Calls `visit` with the extra element name and the field it mirrors. Writing and reading both go
// through here, so a new row in kMirrored takes effect in both.
template <class Visit>
void ForEachMirrored(const quarnel::TypeInfo& record, Visit&& visit) {
  for (const MirroredProperty& mirrored : kMirrored) {
    if (ElementName(record) != mirrored.record) continue;
    for (const quarnel::FieldInfo& field : record.fields())
      if (field.name == mirrored.field) visit(mirrored.property, field);
  }
}

// Declared ahead because WriteRecord and Write call each other for nested records.
void Write(pugi::xml_node parent, const std::string& name, const Json& value, const Shape& shape);

void WriteRecord(pugi::xml_node node, const Json& value, const quarnel::TypeInfo& record) {
  for (const quarnel::FieldInfo& field : record.fields())
    if (auto it = value.find(field.name); it != value.end()) Write(node, field.name, *it, *field.shape);
  ForEachMirrored(record, [&](const char* property, const quarnel::FieldInfo& field) {
    if (auto it = value.find(field.name); it != value.end()) Write(node, property, *it, *field.shape);
  });
}

void Write(pugi::xml_node parent, const std::string& name, const Json& value, const Shape& shape) {
  switch (shape.kind) {
    case Kind::Other:
    case Kind::Map:
      return;  // never stored in this form
    case Kind::Optional:
      // A text that is none is written empty; either way nothing is written.
      if (value.is_null() || (shape.item->kind == Kind::Text && value == "")) return;
      // An optional adds no element of its own; its value sits directly under the field's name.
      return Write(parent, name, value, *shape.item);
    case Kind::List: {
      // A null list writes nothing, while an empty one still writes its empty element, so the two
      // stay distinct on reading.
      if (value.is_null()) return;
      pugi::xml_node node = parent.append_child(name.c_str());
      const std::string item = ItemName(*shape.item);
      for (const Json& v : value) Write(node, item, v, *shape.item);
      return;
    }
    case Kind::Record:
      return WriteRecord(parent.append_child(name.c_str()), value, RecordOf(shape));
    default:
      parent.append_child(name.c_str()).text().set(ScalarText(value, shape).c_str());
  }
}

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing above
// U+10FFFF. A text that is not would make every later save of the record fail.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t code = byte;
    // The smallest code point that needs this many bytes; anything below it is an overlong form.
    // The bytes C3 A9 start with code 3 and give (3 << 6) | 0x29 = 0xE9, which is above 0x80 and
    // accepted.
    char32_t least = 0;
    if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4, code = byte & 0x07u, least = 0x10000;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3, code = byte & 0x0Fu, least = 0x800;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2, code = byte & 0x1Fu, least = 0x80;
    } else if (byte >= 0x80) {
      // What is left is 80..BF, C0, C1 and F5..FF, none of which can start a character.
      return false;
    }
    // Tested before the loop, which would otherwise read past the end of a text cut off inside a
    // character.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // The lead byte alone does not settle it: E0 80 80 has the right form but gives code 0, below
    // 0x800, and is refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Being noreturn lets the Boolean case in Read end with this call and not fall into the next one.
[[noreturn]] void Fail(const std::string& where, std::string_view expected) {
  throw quarnel::Error(where + " must be " + std::string(expected), "The cloud copy is damaged.");
}

template <class F>
F ParseNumber(std::string_view text, const std::string& where) {
  F value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the a and fails, as do an empty text, a leading
  // space and a number too large for F.
  if (error != std::errc() || end != text.data() + text.size()) Fail(where, "a number");
  // from_chars itself accepts spellings such as "inf" and "nan", so a successful parse is not
  // enough for floating types.
  if constexpr (std::is_floating_point_v<F>) {
    // Only the schema's spellings stand for the non-finite values.
    if (!std::isfinite(value)) Fail(where, "a number, NaN, INF or -INF");
  }
  return value;
}

// The element's value as the JSON the registry reads; absent members are left out.
Json Read(pugi::xml_node node, const Shape& shape, const std::string& where);

// Walks the record's fields, not the elements, which is how unknown elements are skipped. Of
// repeated elements with one name, the first is used.
Json ReadRecord(pugi::xml_node node, const quarnel::TypeInfo& record, const std::string& where) {
  Json out = Json::object();
  for (const quarnel::FieldInfo& field : record.fields()) {
    if (field.shape->kind == Kind::Other || field.shape->kind == Kind::Map) continue;
    if (pugi::xml_node child = node.child(field.name.c_str()))
      out[field.name] = Read(child, *field.shape, where + "." + field.name);
  }
  // A property is set after the fields, as it was written; copies written without it keep the field.
  ForEachMirrored(record, [&](const char* property, const quarnel::FieldInfo& field) {
    // Overwrites the value read from the field's own element: primaryId 3 with PrimaryId 5 gives
    // 5.
    if (pugi::xml_node child = node.child(property))
      out[field.name] = Read(child, *field.shape, where + "." + property);
  });
  return out;
}

Json Read(pugi::xml_node node, const Shape& shape, const std::string& where) {
  // Empty for an element without text, which gives an empty string for Text but fails for numbers
  // and booleans.
  const std::string_view text = node.child_value();
  switch (shape.kind) {
    case Kind::Boolean:
      if (text == "true" || text == "1") return true;
      if (text == "false" || text == "0") return false;
      Fail(where, "true or false");
    case Kind::Integer:
      return ParseNumber<std::int64_t>(text, where);
    case Kind::Float:
    case Kind::Double:
      if (text == "NaN") return quarnel::fields::kNaN;
      if (text == "INF") return quarnel::fields::kInfinity;
      if (text == "-INF") return quarnel::fields::kMinusInfinity;
      // A float is read as a float, so that it comes back exactly.
      if (shape.kind == Kind::Float) return ParseNumber<float>(text, where);
      return ParseNumber<double>(text, where);
    case Kind::Text:
      if (!IsUtf8(text)) Fail(where, "valid UTF-8");
      return std::string(text);
    case Kind::Optional:
      return Read(node, *shape.item, where);
    case Kind::List: {
      Json out = Json::array();
      const std::string item = ItemName(*shape.item);
      // The index in the path is the count of items read so far, so a bad third entry is reported
      // as "Progress.equiped[2] must be a number".
      for (pugi::xml_node child : node.children(item.c_str()))
        out.push_back(Read(child, *shape.item, where + "[" + std::to_string(out.size()) + "]"));
      return out;
    }
    case Kind::Record:
      return ReadRecord(node, RecordOf(shape), where);
    default:
      return nullptr;
  }
}

}  // namespace

std::string XMLSerialization::Serialize(const std::type_info& type, const void* record) {
  const quarnel::TypeInfo& info = SaveTypeOf(type);
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  WriteRecord(doc.append_child(ElementName(info).c_str()), info.Write(record), info);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool XMLSerialization::Deserialize(const std::type_info& type, void* record, std::string_view xml) {
  if (xml.size() > kMaxText) throw quarnel::Error("the XML text is longer than a save allows");
  const quarnel::TypeInfo& info = SaveTypeOf(type);
  pugi::xml_document doc;
  // parse_ws_pcdata keeps text made only of white space, so a stored string of spaces is not lost.
  // The indentation it also keeps does no harm, as elements are looked up by name.
  const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata;
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), flags, pugi::encoding_utf8);
  // pugixml reports this as a failure too, so it must be tested before the general check for the
  // result to be false and not an Error.
  if (result.status == pugi::status_no_document_element) return false;
  if (!result) throw quarnel::Error(std::string("not well-formed XML: ") + result.description());
  const pugi::xml_node root = doc.document_element();
  if (!root) return false;
  const std::string name = ElementName(info);
  // Without this check another record's XML could be read as one with nearly all fields at their
  // defaults.
  if (name != root.name())
    throw quarnel::Error("the XML holds a " + std::string(root.name()) + ", not a " + name);
  quarnel::ReadContext context(name, false, quarnel::ReadPolicy::Save);
  context.SetLogging(false);
  // ReadRecord finishes before info.Read starts, so a fault it finds leaves `record` untouched.
  info.Read(record, ReadRecord(root, info, name), context);
  if (!context.problems().empty())
    throw quarnel::Error(context.problems().front(), "The cloud copy is damaged.");
  return true;
}
