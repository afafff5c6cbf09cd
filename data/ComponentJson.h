#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/values/SaveControllerRecords.h"
#include "data/values/ShopValues.h"
#include "platform/core/Math.h"
#include "platform/ecs/Entity.h"

// Reading record fields from blueprint JSON. `where` names the field ("HealthComponent.value") in errors.
// Numbers, booleans, text, vectors ({"x","y","z"}), quaternions (+"w"), enumerations (their int value),
// optional values, lists and text-keyed maps of these, and the value records are readable; references to
// engine objects, other entities, callbacks and routines are not, and naming one fails.

void RequireJsonObject(const nlohmann::json& j, std::string_view where);
[[noreturn]] void ThrowUnknownJsonField(std::string_view record, std::string_view key);
[[noreturn]] void ThrowUnreadableJsonField(std::string_view where);
[[noreturn]] void ThrowJsonKind(std::string_view where, std::string_view expected);

void ReadJsonValue(const nlohmann::json& j, int& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, float& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, double& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, bool& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, std::string& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, quarnel::Vector2& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, quarnel::Vector3& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, quarnel::Quaternion& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, ShopPrice& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, DailyObj& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, SaveControllerRecords::WeaponObj& out, std::string_view where);
void ReadJsonValue(const nlohmann::json& j, SaveControllerRecords::ChestProgress::ChestRand& out,
                   std::string_view where);

// Declared before the definitions so that each finds the others whatever the element types.
template <class E>
requires std::is_enum_v<E>
void ReadJsonValue(const nlohmann::json& j, E& out, std::string_view where);
template <class T>
void ReadJsonValue(const nlohmann::json& j, std::optional<T>& out, std::string_view where);
template <class T>
void ReadJsonValue(const nlohmann::json& j, std::vector<T>& out, std::string_view where);
template <class V>
void ReadJsonValue(const nlohmann::json& j, std::map<std::string, V>& out, std::string_view where);
template <class T>
void ReadJsonValue(const nlohmann::json& j, std::shared_ptr<std::vector<T>>& out, std::string_view where);
template <class V>
void ReadJsonValue(const nlohmann::json& j, std::shared_ptr<std::map<std::string, V>>& out,
                   std::string_view where);
template <class T>
void ReadJsonValue(const nlohmann::json& j, T& out, std::string_view where);

template <class E>
requires std::is_enum_v<E>
void ReadJsonValue(const nlohmann::json& j, E& out, std::string_view where) {
  int value = 0;
  ReadJsonValue(j, value, where);
  out = static_cast<E>(value);
}

template <class T>
void ReadJsonValue(const nlohmann::json& j, std::optional<T>& out, std::string_view where) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  T value{};
  ReadJsonValue(j, value, where);
  out = std::move(value);
}

template <class T>
void ReadJsonValue(const nlohmann::json& j, std::vector<T>& out, std::string_view where) {
  if (!j.is_array()) ThrowJsonKind(where, "a list");
  out.clear();
  out.reserve(j.size());
  for (const auto& item : j) {
    T value{};
    ReadJsonValue(item, value, where);
    out.push_back(std::move(value));
  }
}

template <class V>
void ReadJsonValue(const nlohmann::json& j, std::map<std::string, V>& out, std::string_view where) {
  if (!j.is_object()) ThrowJsonKind(where, "an object");
  out.clear();
  for (const auto& [key, item] : j.items()) ReadJsonValue(item, out[key], where);
}

// Lists and maps are shared objects: reading makes a new one.
template <class T>
void ReadJsonValue(const nlohmann::json& j, std::shared_ptr<std::vector<T>>& out, std::string_view where) {
  auto value = std::make_shared<std::vector<T>>();
  ReadJsonValue(j, *value, where);
  out = std::move(value);
}
template <class V>
void ReadJsonValue(const nlohmann::json& j, std::shared_ptr<std::map<std::string, V>>& out,
                   std::string_view where) {
  auto value = std::make_shared<std::map<std::string, V>>();
  ReadJsonValue(j, *value, where);
  out = std::move(value);
}

// Anything else (references to engine objects, entities, assets, callbacks, routines) is not data.
template <class T>
void ReadJsonValue(const nlohmann::json&, T&, std::string_view where) {
  ThrowUnreadableJsonField(where);
}
