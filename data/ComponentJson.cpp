#include "data/ComponentJson.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Error.h"

namespace {
const std::string kHint = "Fix the blueprint: field values must have the field's kind.";

template <class T>
void ReadNumber(const nlohmann::json& j, T& out, std::string_view where, std::string_view kind) {
  if (!j.is_number()) ThrowJsonKind(where, kind);
  const double value = j.get<double>();
  if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<T>::lowest()) ||
      value > static_cast<double>(std::numeric_limits<T>::max()))
    ThrowJsonKind(where, kind);
  out = static_cast<T>(value);
}

void ReadMember(const nlohmann::json& j, const char* key, float& out, std::string_view where) {
  if (auto it = j.find(key); it != j.end()) ReadJsonValue(*it, out, where);
}
}  // namespace

void RequireJsonObject(const nlohmann::json& j, std::string_view where) {
  if (!j.is_object()) ThrowJsonKind(where, "an object");
}

void ThrowUnknownJsonField(std::string_view record, std::string_view key) {
  throw quarnel::Error(std::string(record) + " has no field \"" + std::string(key) + "\"", kHint);
}

void ThrowUnreadableJsonField(std::string_view where) {
  throw quarnel::Error(
      std::string(where) + " cannot be read from data",
      "It refers to a scene object, an entity, an asset or code; remove it from the blueprint.");
}

void ThrowJsonKind(std::string_view where, std::string_view expected) {
  throw quarnel::Error(std::string(where) + " must be " + std::string(expected), kHint);
}

void ReadJsonValue(const nlohmann::json& j, int& out, std::string_view where) {
  if (j.is_number_float() && j.get<double>() != std::trunc(j.get<double>()))
    ThrowJsonKind(where, "a whole number");
  ReadNumber(j, out, where, "a whole number");
}

void ReadJsonValue(const nlohmann::json& j, float& out, std::string_view where) {
  ReadNumber(j, out, where, "a number");
}

void ReadJsonValue(const nlohmann::json& j, double& out, std::string_view where) {
  ReadNumber(j, out, where, "a number");
}

void ReadJsonValue(const nlohmann::json& j, bool& out, std::string_view where) {
  if (!j.is_boolean()) ThrowJsonKind(where, "true or false");
  out = j.get<bool>();
}

void ReadJsonValue(const nlohmann::json& j, std::string& out, std::string_view where) {
  if (!j.is_string()) ThrowJsonKind(where, "a text");
  out = j.get<std::string>();
}

void ReadJsonValue(const nlohmann::json& j, quarnel::Vector2& out, std::string_view where) {
  RequireJsonObject(j, where);
  ReadMember(j, "x", out.x, where);
  ReadMember(j, "y", out.y, where);
}

void ReadJsonValue(const nlohmann::json& j, quarnel::Vector3& out, std::string_view where) {
  RequireJsonObject(j, where);
  ReadMember(j, "x", out.x, where);
  ReadMember(j, "y", out.y, where);
  ReadMember(j, "z", out.z, where);
}

void ReadJsonValue(const nlohmann::json& j, quarnel::Quaternion& out, std::string_view where) {
  RequireJsonObject(j, where);
  ReadMember(j, "x", out.x, where);
  ReadMember(j, "y", out.y, where);
  ReadMember(j, "z", out.z, where);
  ReadMember(j, "w", out.w, where);
}

void ReadJsonValue(const nlohmann::json& j, ShopPrice& out, std::string_view where) {
  RequireJsonObject(j, where);
  for (const auto& [key, value] : j.items()) {
    if (key == "value") {
      ReadJsonValue(value, out.value, where);
    } else if (key == "currency") {
      ReadJsonValue(value, out.currency, where);
    } else {
      ThrowUnknownJsonField("ShopPrice", key);
    }
  }
}

void ReadJsonValue(const nlohmann::json& j, DailyObj& out, std::string_view where) {
  RequireJsonObject(j, where);
  for (const auto& [key, value] : j.items()) {
    if (key == "value") {
      ReadJsonValue(value, out.value, where);
    } else if (key == "taken") {
      ReadJsonValue(value, out.taken, where);
    } else {
      ThrowUnknownJsonField("DailyObj", key);
    }
  }
}

void ReadJsonValue(const nlohmann::json& j, SaveControllerRecords::WeaponObj& out, std::string_view where) {
  RequireJsonObject(j, where);
  for (const auto& [key, value] : j.items()) {
    if (key == "damage") {
      ReadJsonValue(value, out.damage, where);
    } else if (key == "type") {
      ReadJsonValue(value, out.type, where);
    } else if (key == "id") {
      ReadJsonValue(value, out.id, where);
    } else if (key == "level") {
      ReadJsonValue(value, out.level, where);
    } else if (key == "primaryId") {
      ReadJsonValue(value, out.primaryId, where);
    } else if (key == "expProgress") {
      ReadJsonValue(value, out.expProgress, where);
    } else if (key == "rarity") {
      ReadJsonValue(value, out.rarity, where);
    } else {
      ThrowUnknownJsonField("WeaponObj", key);
    }
  }
}

void ReadJsonValue(const nlohmann::json& j, SaveControllerRecords::ChestProgress::ChestRand& out,
                   std::string_view where) {
  RequireJsonObject(j, where);
  for (const auto& [key, value] : j.items()) {
    if (key == "weightChances") {
      ReadJsonValue(value, out.weightChances, where);
    } else {
      ThrowUnknownJsonField("ChestRand", key);
    }
  }
}
