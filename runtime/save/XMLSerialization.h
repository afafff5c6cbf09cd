#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

// The XML text of a save record (the cloud copy), walking the record's registered fields: the root element
// is named after the record, each field is an element named after it, a list holds one element per item
// named after the item's type ("int", "boolean", "float", "double", "string" or the record name); a value
// or list that is none is left out; non-finite numbers are written NaN, INF and -INF, as the XML schema
// spells them. A record's public properties follow its fields (WeaponObj's PrimaryId, the same value as
// primaryId). Reading does no DTD or entity expansion, refuses texts over kMaxText and texts that are not
// valid UTF-8, keeps defaults for absent elements and skips elements it does not know (the save policy,
// see quarnel::ReadPolicy).
class XMLSerialization {
 public:
  static constexpr std::size_t kMaxText = 1 << 20;

  template <class R>
  static std::string Serialize(const R& record) {
    return Serialize(typeid(R), &record);
  }

  // None when the document holds no element; an Error when it is not well formed, too long, or not a
  // record of type R.
  template <class R>
  static std::optional<R> Deserialize(std::string_view xml) {
    R record{};
    if (!Deserialize(typeid(R), &record, xml)) return std::nullopt;
    return record;
  }

  static std::string Serialize(const std::type_info& type, const void* record);
  // False when the document holds no element.
  static bool Deserialize(const std::type_info& type, void* record, std::string_view xml);
};
