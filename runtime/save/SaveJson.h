#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

#include "runtime/save/SaveTypes.h"

// The JSON form of the save records: one object per record, members named and ordered as the registered
// fields; lists are arrays (a list that is none is null), a value that is none is null, non-finite numbers
// are the texts "NaN", "Infinity" and "-Infinity"; writing never fails (a text that is not valid UTF-8 is
// written with U+FFFD in place of its bad bytes). Reading follows the save policy (quarnel::ReadPolicy):
// absent fields keep their defaults, members it does not know are skipped, a value of the wrong kind fails.
namespace SaveJson {

// Stored texts longer than this are refused as damaged.
inline constexpr std::size_t kMaxText = 1 << 20;

std::string ToText(const std::type_info& type, const void* record);
// Reads `text` into `record`; an Error naming the first fault (and `source`, the text's key, when the text
// is not JSON or is nested too deep). True when members it does not know were skipped.
bool FromText(const std::type_info& type, void* record, std::string_view text, std::string_view source);

template <class R>
std::string ToText(const R& record) {
  return ToText(typeid(R), &record);
}

// A new record from its stored text; *skippedUnknown tells whether members it does not know were skipped.
template <class R>
R FromText(std::string_view text, std::string_view source = {}, bool* skippedUnknown = nullptr) {
  R record{};
  const bool skipped =
      FromText(typeid(R), &record, text, source.empty() ? std::string_view(SaveRecordName<R>()) : source);
  if (skippedUnknown) *skippedUnknown = skipped;
  return record;
}

}  // namespace SaveJson
