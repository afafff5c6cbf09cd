#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "runtime/save/SaveFields.h"

// The JSON form of the save records: one object per record, members named and ordered as the fields;
// lists are arrays (a list that is none is null), a value that is none is null. Reading is strict about
// the kind of each value and keeps the default of every absent field; members it does not know are skipped.
namespace SaveJson {

// Stored texts longer than this are refused as damaged.
inline constexpr std::size_t kMaxText = 1 << 20;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::shared_ptr<std::vector<T>>> : std::true_type {};

// Non-finite numbers, which JSON cannot hold.
inline constexpr const char* kNaN = "NaN";
inline constexpr const char* kInfinity = "Infinity";
inline constexpr const char* kMinusInfinity = "-Infinity";

[[noreturn]] inline void Fail(const std::string& where, std::string_view expected) {
  throw quarnel::Error(where + " must be " + std::string(expected), "The stored progress is damaged.");
}

template <class F>
quarnel::Json Write(const F& value) {
  if constexpr (std::is_same_v<F, SaveIgnored>) {
    return nullptr;
  } else if constexpr (std::is_enum_v<F>) {
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_floating_point_v<F>) {
    // JSON has no NaN or infinity; they are written as the texts the reader takes back.
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    return value;
  } else if constexpr (std::is_arithmetic_v<F> || std::is_same_v<F, std::string>) {
    return value;
  } else if constexpr (IsOptional<F>::value) {
    // A text that is none is written empty, which reads back as none.
    if constexpr (std::is_same_v<typename F::value_type, std::string>)
      return value ? *value : std::string();
    else
      return value ? Write(*value) : quarnel::Json(nullptr);
  } else if constexpr (IsList<F>::value) {
    if (!value) return nullptr;
    quarnel::Json out = quarnel::Json::array();
    for (const auto& item : *value) out.push_back(Write<typename F::element_type::value_type>(item));
    return out;
  } else {
    static_assert(SaveRecord<F>, "not a stored field type");
    quarnel::Json out = quarnel::Json::object();
    SaveFields<F>::Visit(
        value, [&out](std::string_view name, const auto& field) { out[std::string(name)] = Write(field); });
    return out;
  }
}

template <class F>
void Read(const quarnel::Json& j, F& out, const std::string& where) {
  if constexpr (std::is_same_v<F, SaveIgnored>) {
    (void)j;
    (void)out;
    (void)where;
  } else if constexpr (std::is_same_v<F, bool>) {
    if (!j.is_boolean()) Fail(where, "true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<F>) {
    int value = 0;
    Read(j, value, where);
    out = static_cast<F>(value);
  } else if constexpr (std::is_integral_v<F>) {
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<F>::max()))
        Fail(where, "a whole number in range");
      out = static_cast<F>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
      const std::int64_t value = j.get<std::int64_t>();
      if (value < std::numeric_limits<F>::min() || value > std::numeric_limits<F>::max())
        Fail(where, "a whole number in range");
      out = static_cast<F>(value);
    } else {
      Fail(where, "a whole number");
    }
  } else if constexpr (std::is_floating_point_v<F>) {
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      if (text == kNaN)
        out = std::numeric_limits<F>::quiet_NaN();
      else if (text == kInfinity)
        out = std::numeric_limits<F>::infinity();
      else if (text == kMinusInfinity)
        out = -std::numeric_limits<F>::infinity();
      else
        Fail(where, "a number");
      return;
    }
    if (!j.is_number()) Fail(where, "a number");
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<F>::max())
      Fail(where, "a number in range");
    out = static_cast<F>(value);
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (j.is_null()) {
      out.clear();
    } else {
      if (!j.is_string()) Fail(where, "a text");
      out = j.get<std::string>();
    }
  } else if constexpr (IsOptional<F>::value) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    typename F::value_type value{};
    Read(j, value, where);
    if constexpr (std::is_same_v<typename F::value_type, std::string>) {
      if (value.empty()) {
        out.reset();
        return;
      }
    }
    out = std::move(value);
  } else if constexpr (IsList<F>::value) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_array()) Fail(where, "a list");
    auto list = std::make_shared<typename F::element_type>();
    list->reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename F::element_type::value_type item{};
      Read(j[i], item, where + "[" + std::to_string(i) + "]");
      list->push_back(std::move(item));
    }
    out = std::move(list);
  } else {
    static_assert(SaveRecord<F>, "not a stored field type");
    if (!j.is_object()) Fail(where, "an object");
    SaveFields<F>::Visit(out, [&j, &where](std::string_view name, auto& field) {
      if (auto it = j.find(name); it != j.end()) Read(*it, field, where + "." + std::string(name));
    });
  }
}

template <SaveRecord R>
std::string ToText(const R& record) {
  return Write(record).dump();
}

// A new record from its stored text; fails with an Error naming the first fault (and `source`, the text's
// key, when the text is not JSON or nested too deep).
template <SaveRecord R>
R FromText(std::string_view text, std::string_view source = SaveFields<R>::name) {
  if (text.size() > kMaxText) throw quarnel::Error("the stored text is longer than the save allows");
  quarnel::JsonParseOptions options;
  options.rejectDuplicateKeys = true;  // the writer never repeats a member; a text that does is damaged
  const quarnel::Json json = quarnel::ParseJson(text, source, options);
  R record{};
  Read(json, record, std::string(SaveFields<R>::name));
  return record;
}

}  // namespace SaveJson
