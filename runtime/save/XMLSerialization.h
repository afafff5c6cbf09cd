#pragma once

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Error.h"
#include "runtime/save/SaveFields.h"
#include "runtime/save/SaveJson.h"

// The XML text of a save record (the cloud copy): the root element is named after the record, each field
// is an element named after it, a list holds one element per item named after the item's type ("int",
// "boolean", "float", "double", "string" or the record name); a value or list that is none is left out;
// non-finite numbers are written NaN, INF and -INF, as the XML schema spells them.
// Reading does no DTD or entity expansion, refuses texts over kMaxText, and keeps defaults for absent
// elements.
class XMLSerialization {
 public:
  static constexpr std::size_t kMaxText = 1 << 20;

  template <SaveRecord R>
  static std::string Serialize(const R& record) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    Write(doc, SaveFields<R>::name, record);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
  }

  // None when the document holds no element; an Error when it is not well formed, too long, or not a
  // record of type R.
  template <SaveRecord R>
  static std::optional<R> Deserialize(std::string_view xml) {
    if (xml.size() > kMaxText) throw quarnel::Error("the XML text is longer than a save allows");
    pugi::xml_document doc;
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), flags, pugi::encoding_utf8);
    if (result.status == pugi::status_no_document_element) return std::nullopt;
    if (!result) throw quarnel::Error(std::string("not well-formed XML: ") + result.description());
    const pugi::xml_node root = doc.document_element();
    if (!root) return std::nullopt;
    if (SaveFields<R>::name != root.name())
      throw quarnel::Error("the XML holds a " + std::string(root.name()) + ", not a " +
                           std::string(SaveFields<R>::name));
    R record{};
    Read(root, record, std::string(SaveFields<R>::name));
    return record;
  }

 private:
  template <class F>
  static std::string_view ItemName() {
    if constexpr (std::is_same_v<F, bool>)
      return "boolean";
    else if constexpr (std::is_same_v<F, float>)
      return "float";
    else if constexpr (std::is_same_v<F, double>)
      return "double";
    else if constexpr (std::is_same_v<F, std::string>)
      return "string";
    else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>)
      return "int";
    else
      return SaveFields<F>::name;
  }

  template <class F>
  static std::string Text(const F& value) {
    if constexpr (std::is_same_v<F, bool>) {
      return value ? "true" : "false";
    } else if constexpr (std::is_same_v<F, std::string>) {
      return value;
    } else if constexpr (std::is_enum_v<F>) {
      return std::to_string(static_cast<int>(value));
    } else if constexpr (std::is_floating_point_v<F>) {
      // The XML schema's spelling of the non-finite values.
      if (std::isnan(value)) return "NaN";
      if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
      char buffer[64];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
      return std::string(buffer, end);
    } else {
      char buffer[64];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
      return std::string(buffer, end);
    }
  }

  template <class F>
  static void Write(pugi::xml_node parent, std::string_view name, const F& value) {
    const std::string element(name);
    if constexpr (std::is_same_v<F, SaveIgnored>) {
      // never stored
    } else if constexpr (SaveJson::IsOptional<F>::value) {
      if (value) Write(parent, name, *value);
    } else if constexpr (SaveJson::IsList<F>::value) {
      if (!value) return;
      using Item = typename F::element_type::value_type;
      pugi::xml_node node = parent.append_child(element.c_str());
      for (const auto& item : *value) Write<Item>(node, ItemName<Item>(), item);
    } else if constexpr (SaveRecord<F>) {
      pugi::xml_node node = parent.append_child(element.c_str());
      SaveFields<F>::Visit(value, [&node](std::string_view field, const auto& v) { Write(node, field, v); });
    } else {
      parent.append_child(element.c_str()).text().set(Text(value).c_str());
    }
  }

  [[noreturn]] static void Fail(const std::string& where, std::string_view expected) {
    throw quarnel::Error(where + " must be " + std::string(expected), "The cloud copy is damaged.");
  }

  template <class F>
  static void ReadNumber(std::string_view text, F& out, const std::string& where) {
    if constexpr (std::is_floating_point_v<F>) {
      if (text == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return;
      }
      if (text == "INF" || text == "-INF") {
        out = text[0] == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return;
      }
    }
    F value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) Fail(where, "a number");
    if constexpr (std::is_floating_point_v<F>) {
      // Only the schema's spellings stand for the non-finite values.
      if (!std::isfinite(value)) Fail(where, "a number, NaN, INF or -INF");
    }
    out = value;
  }

  template <class F>
  static void Read(pugi::xml_node node, F& out, const std::string& where) {
    const std::string_view text = node.child_value();
    if constexpr (std::is_same_v<F, SaveIgnored>) {
      (void)out;
    } else if constexpr (std::is_same_v<F, bool>) {
      if (text == "true" || text == "1")
        out = true;
      else if (text == "false" || text == "0")
        out = false;
      else
        Fail(where, "true or false");
    } else if constexpr (std::is_same_v<F, std::string>) {
      out = std::string(text);
    } else if constexpr (std::is_enum_v<F>) {
      int value = 0;
      ReadNumber(text, value, where);
      out = static_cast<F>(value);
    } else if constexpr (std::is_arithmetic_v<F>) {
      ReadNumber(text, out, where);
    } else if constexpr (SaveJson::IsOptional<F>::value) {
      typename F::value_type value{};
      Read(node, value, where);
      if constexpr (std::is_same_v<typename F::value_type, std::string>) {
        if (value.empty()) {
          out.reset();
          return;
        }
      }
      out = std::move(value);
    } else if constexpr (SaveJson::IsList<F>::value) {
      using Item = typename F::element_type::value_type;
      const std::string itemName(ItemName<Item>());
      auto list = std::make_shared<typename F::element_type>();
      for (pugi::xml_node child : node.children(itemName.c_str())) {
        Item item{};
        Read(child, item, where + "[" + std::to_string(list->size()) + "]");
        list->push_back(std::move(item));
      }
      out = std::move(list);
    } else {
      static_assert(SaveRecord<F>, "not a stored field type");
      SaveFields<F>::Visit(out, [&node, &where](std::string_view field, auto& v) {
        const std::string element(field);
        if (pugi::xml_node child = node.child(element.c_str())) Read(child, v, where + "." + element);
      });
    }
  }
};
