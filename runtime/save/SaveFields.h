/*
 * Describes each save record as a name and a walk over its fields, so that generic code can write
 * or read a record without knowing its members. Visit takes the record by a deduced reference, so
 * one function serves both a const record being written and a mutable one being filled. Records
 * held in lists, such as the DailyObj items of DailyProgress, have a specialisation of their own.
 * A member left out of Visit stays unknown to the code that walks the record.
 */
#pragma once

#include <string_view>

#include "runtime/save/SaveController.h"

// The stored fields of every save record, in declaration order, shared by the JSON and XML forms.
// SaveFields<R>::name is the record's class name (the XML element of the record and of list items);
// Visit(record, visit) calls visit(fieldName, field) for each field. A record of another area that is
// written with XMLSerialization (the cloud copy) adds its own specialisation.
template <class R>
struct SaveFields;

// A field that is written as none and never read back (pictures of the shop offers).
struct SaveIgnored {};

template <>
struct SaveFields<SaveController::WeaponObj> {
  static constexpr std::string_view name = "WeaponObj";
  // The visitor is called with a different field type from line to line, so it has to be generic
  // or overloaded.
  static void Visit(auto& r, auto&& v) {
    // The visitor sees the string, not the C++ name, so a member can be renamed as long as its
    // string stays the same.
    v("damage", r.damage);
    v("type", r.type);
    v("id", r.id);
    v("level", r.level);
    v("primaryId", r.primaryId);
    v("expProgress", r.expProgress);
    v("rarity", r.rarity);
  }
};

template <>
struct SaveFields<SaveController::Progress> {
  static constexpr std::string_view name = "Progress";
  static void Visit(auto& r, auto&& v) {
    // Lists are passed as the shared pointer itself, so the visitor must handle the pointer as
    // well as the items.
    v("allWeapons", r.allWeapons);
    v("currentChar", r.currentChar);
    v("equiped", r.equiped);
    v("charListOpen", r.charListOpen);
    v("graphicsTier", r.graphicsTier);
    v("exp", r.exp);
    v("level", r.level);
    v("money", r.money);
    v("prem", r.prem);
    v("progressSet", r.progressSet);
    v("stagePassed", r.stagePassed);
    // Passed as an optional, which lets the visitor tell "no language chosen" from an empty text.
    v("lang", r.lang);
    v("gdpr", r.gdpr);
  }
};

template <>
struct SaveFields<SaveController::LevelProgress> {
  static constexpr std::string_view name = "LevelProgress";
  static void Visit(auto& r, auto&& v) {
    v("bonusCritDmg", r.bonusCritDmg);
    v("bonusDmg", r.bonusDmg);
    v("bonusHealth", r.bonusHealth);
    v("bonusLootEarn", r.bonusLootEarn);
    v("bonusSkill", r.bonusSkill);
    v("bonusSpeed", r.bonusSpeed);
    v("lvlNextUpg", r.lvlNextUpg);
    v("upgradeLvl", r.upgradeLvl);
  }
};

template <>
struct SaveFields<ShopPrice> {
  static constexpr std::string_view name = "ShopPrice";
  static void Visit(auto& r, auto&& v) {
    v("value", r.value);
    v("currency", r.currency);
  }
};

template <>
struct SaveFields<ShopComponent::WeaponShop> {
  static constexpr std::string_view name = "WeaponShop";
  // The type belongs to ShopComponent, but a member added there is not visited until it gets a
  // line here.
  static void Visit(auto& r, auto&& v) {
    v("weapon", r.weapon);
    v("price", r.price);
    v("level", r.level);
    v("type", r.type);
    v("purchased", r.purchased);
  }
};

template <>
struct SaveFields<ShopComponent::MoneyShop> {
  static constexpr std::string_view name = "MoneyShop";
  static void Visit(auto& r, auto&& v) {
    v("count", r.count);
    v("price", r.price);
    // The empty local stands in for the picture: its type tells the visitor to ignore the field,
    // while the name is still passed. It ends with this call, so the visitor must not keep a
    // reference to it.
    SaveIgnored sprite;
    v("sprite", sprite);
  }
};

template <>
struct SaveFields<SaveController::ShopProgress> {
  static constexpr std::string_view name = "ShopProgress";
  static void Visit(auto& r, auto&& v) {
    v("bestWeapon", r.bestWeapon);
    // Unlike the lists of Progress, both shop lists start as null pointers, so a visitor meets
    // null here on a fresh record.
    v("money", r.money);
    v("dailyProgress", r.dailyProgress);
    v("prevDate", r.prevDate);
    v("weapons", r.weapons);
  }
};

template <>
struct SaveFields<SaveController::ChestProgress::ChestRand> {
  static constexpr std::string_view name = "ChestRand";
  static void Visit(auto& r, auto&& v) { v("weightChances", r.weightChances); }
};

template <>
struct SaveFields<SaveController::ChestProgress> {
  static constexpr std::string_view name = "ChestProgress";
  static void Visit(auto& r, auto&& v) { v("rand", r.rand); }
};

template <>
struct SaveFields<DailyObj> {
  static constexpr std::string_view name = "DailyObj";
  static void Visit(auto& r, auto&& v) {
    v("value", r.value);
    v("taken", r.taken);
  }
};

template <>
struct SaveFields<SaveController::DailyProgress> {
  static constexpr std::string_view name = "DailyProgress";
  static void Visit(auto& r, auto&& v) {
    v("prevDate", r.prevDate);
    v("dailies", r.dailies);
    v("rewardsTaken", r.rewardsTaken);
  }
};

template <>
struct SaveFields<SaveController::PlayerSettings> {
  static constexpr std::string_view name = "PlayerSettings";
  static void Visit(auto& r, auto&& v) {
    v("musicOn", r.musicOn);
    v("soundOn", r.soundOn);
    v("dynamicControlls", r.dynamicControlls);
  }
};

// True only for types with a specialisation above or in another header: the primary template has
// no definition, so asking for its name fails. DailyObj satisfies it and int does not. The
// specialisation must be visible before the concept is first checked for a type. Only the name is
// tested, not Visit.
template <class R>
concept SaveRecord = requires {
  SaveFields<R>::name;
};
