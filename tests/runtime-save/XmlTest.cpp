/*
 * Checks the XML form of the cloud copy of a player's progress by writing a filled record, reading
 * it back and comparing both values and text. Hand-written texts then show which input is accepted
 * with defaults, which is skipped and which is refused. Deserialize has three outcomes the tests
 * tell apart: a record, no value for a text without any element, and a quarnel::Error for a text
 * it refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/save/XMLSerialization.h"
#include "services/CloudProgress.h"

namespace {

// Fills the nested records with values that differ from their defaults, so that a lost element
// shows up in the comparisons.
CloudProgress Sample() {
  CloudProgress cloud;
  auto& p = cloud.progress;
  SaveController::WeaponObj weapon;
  weapon.damage = 10.5f;
  weapon.id = 4;
  weapon.primaryId = 2;
  weapon.expProgress = 0.1f;
  p.allWeapons->push_back(weapon);
  *p.equiped = {2};
  *p.charListOpen = {true, false};
  p.money = 77;
  p.progressSet = true;
  p.lang = "ru-RU";
  cloud.chestProgress.rand->push_back({std::make_shared<std::vector<float>>(std::vector<float>{0.6f, 0.4f})});
  // Its weight list is a null pointer, which must come back as null and not as an empty list.
  cloud.chestProgress.rand->push_back({});  // weights not yet filled
  cloud.dailyProgress.prevDate = "2026-12-27";
  cloud.dailyProgress.dailies->push_back({3, true});
  *cloud.dailyProgress.rewardsTaken = {false, true};
  // This double differs from 0.3 only in its last digits, so it survives only if all 17
  // significant digits are written.
  cloud.levelProgress.bonusSpeed = 0.30000000000000004;
  cloud.levelProgress.lvlNextUpg = -1;
  return cloud;
}

// Turns the outcome into a text so that tests can compare it. Only quarnel::Error is caught;
// another exception would leave the function and fail the test.
std::string ErrorOf(std::string_view xml) {
  try {
    XMLSerialization::Deserialize<CloudProgress>(xml);
  } catch (const quarnel::Error& e) {
    return e.message();
  }
  return "(no error)";
}

TEST(XmlSerializationTest, RoundTripKeepsEveryValue) {
  const CloudProgress cloud = Sample();
  const std::string xml = XMLSerialization::Serialize(cloud);
  const auto back = XMLSerialization::Deserialize<CloudProgress>(xml);
  ASSERT_TRUE(back.has_value());
  const auto& p = back->progress;
  ASSERT_EQ(p.allWeapons->size(), 1u);
  EXPECT_EQ((*p.allWeapons)[0].damage, 10.5f);
  EXPECT_EQ((*p.allWeapons)[0].expProgress, 0.1f);
  EXPECT_EQ((*p.allWeapons)[0].primaryId, 2);
  EXPECT_EQ(*p.charListOpen, (std::vector<bool>{true, false}));
  EXPECT_EQ(p.lang, "ru-RU");
  EXPECT_EQ(back->levelProgress.bonusSpeed, 0.30000000000000004);
  EXPECT_EQ(back->levelProgress.lvlNextUpg, -1);
  ASSERT_EQ(back->chestProgress.rand->size(), 2u);
  EXPECT_EQ(*(*back->chestProgress.rand)[0].weightChances, (std::vector<float>{0.6f, 0.4f}));
  EXPECT_FALSE((*back->chestProgress.rand)[1].weightChances);
  EXPECT_EQ((*back->dailyProgress.dailies)[0].value, 3);
  // Writing the copy again and comparing the texts also covers the fields that have no check of
  // their own.
  EXPECT_EQ(XMLSerialization::Serialize(*back), xml);
}

TEST(XmlSerializationTest, NonFiniteNumbersReadBackExactly) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  CloudProgress cloud = Sample();
  (*cloud.progress.allWeapons)[0].damage = std::numeric_limits<float>::quiet_NaN();
  (*cloud.progress.allWeapons)[0].expProgress = -inf;
  cloud.levelProgress.bonusDmg = std::numeric_limits<double>::infinity();
  (*cloud.chestProgress.rand)[0].weightChances->push_back(inf);
  const std::string xml = XMLSerialization::Serialize(cloud);
  // Infinity is spelled INF here, as in XML Schema, and each spelling is looked for together with
  // its element.
  for (const char* part : {"<damage>NaN</damage>", "<expProgress>-INF</expProgress>", "<float>INF</float>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  const auto back = XMLSerialization::Deserialize<CloudProgress>(xml);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(std::isnan((*back->progress.allWeapons)[0].damage));
  EXPECT_EQ((*back->progress.allWeapons)[0].expProgress, -inf);
  EXPECT_EQ(back->levelProgress.bonusDmg, std::numeric_limits<double>::infinity());
  EXPECT_EQ((*back->chestProgress.rand)[0].weightChances->back(), inf);
  EXPECT_EQ(XMLSerialization::Serialize(*back), xml);
}

TEST(XmlSerializationTest, ElementNamesFollowTheRecordsAndItems) {
  CloudProgress cloud = Sample();
  cloud.progress.lang.reset();
  const std::string xml = XMLSerialization::Serialize(cloud);
  EXPECT_EQ(xml.rfind(R"(<?xml version="1.0" encoding="utf-8"?>)", 0), 0u);
  // List items are named after their type, such as int, boolean, float or WeaponObj, while fields
  // carry their own names.
  for (const char* part :
       {"<CloudProgress>", "<progress>", "<allWeapons>", "<WeaponObj>", "<damage>10.5</damage>", "<equiped>",
        "<int>2</int>", "<boolean>false</boolean>", "<ChestRand>", "<float>0.6</float>", "<DailyObj>",
        "<levelProgress>", "<lvlNextUpg>-1</lvlNextUpg>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  // The search text has no closing bracket, so it would also find an empty element written as a
  // single tag.
  EXPECT_EQ(xml.find("<lang"), std::string::npos) << "a language that is none is left out";
}

TEST(XmlSerializationTest, AbsentElementsKeepDefaults) {
  // An empty lang element gives no value rather than an empty text, and the records that are not
  // mentioned keep their defaults, such as level 1.
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(
      "<CloudProgress><progress><money>5</money><lang></lang></progress></CloudProgress>");
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.money, 5);
  EXPECT_EQ(cloud->progress.level, 1);
  EXPECT_FALSE(cloud->progress.lang.has_value());
  EXPECT_EQ(cloud->levelProgress.upgradeLvl, 1);
  // An empty text, or one with only the XML declaration, is no error: the result simply has no
  // value. A text that begins the record and breaks off is refused, as a later test shows.
  EXPECT_FALSE(XMLSerialization::Deserialize<CloudProgress>("").has_value());
  EXPECT_FALSE(XMLSerialization::Deserialize<CloudProgress>("<?xml version=\"1.0\"?>  ").has_value());
}

// A copy written by a newer version: the elements this one does not know are skipped.
TEST(XmlSerializationTest, ElementsOfANewerVersionAreSkipped) {
  // Unknown elements stand at three depths: season beside the records, glow inside progress and
  // aura inside a weapon. The fields around them must still be read.
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(
      "<CloudProgress><season><pass>3</pass></season><progress><money>5</money><glow>blue</glow>"
      "<allWeapons><WeaponObj><id>4</id><aura>1</aura></WeaponObj></allWeapons></progress></CloudProgress>");
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.money, 5);
  ASSERT_EQ(cloud->progress.allWeapons->size(), 1u);
  EXPECT_EQ(cloud->progress.allWeapons->at(0).id, 4);
}

TEST(XmlSerializationTest, DamagedOrHostileTextIsRefused) {
  // The spaces alone fill the limit, so the two tags push the text over it although it is
  // otherwise well formed.
  const std::string tooLong =
      "<CloudProgress>" + std::string(XMLSerialization::kMaxText, ' ') + "</CloudProgress>";
  // The other cases are a record that is not closed, a different root element, letters after a
  // number, a number beyond a 32-bit int, "nan" in lower case where only NaN is accepted, and a
  // boolean given as yes.
  for (const std::string& xml :
       {std::string("<CloudProgress><progress>"), std::string("<Other/>"),
        std::string("<CloudProgress><progress><money>12abc</money></progress></CloudProgress>"),
        std::string("<CloudProgress><progress><money>99999999999</money></progress></CloudProgress>"),
        std::string("<CloudProgress><levelProgress><bonusDmg>nan</bonusDmg></levelProgress></CloudProgress>"),
        std::string("<CloudProgress><progress><progressSet>yes</progressSet></progress></CloudProgress>"),
        tooLong})
    EXPECT_NE(ErrorOf(xml), "(no error)") << xml.substr(0, 80);
}

// A text that is not UTF-8 would make every later save of its record fail: the copy is refused.
TEST(XmlSerializationTest, TextsMustBeValidUtf8) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  // Correct length is not enough. C0 AF spends two bytes on the slash, U+002F, which needs one; ED
  // A0 80 would be the surrogate U+D800; F4 90 80 80 would be U+110000, just past the last code
  // point. Each of them must be refused.
  const Case cases[] = {
      {"multi-byte", "\xD1\x80\xD1\x83 \xE2\x82\xAC \xF0\x9D\x84\x9E", true},
      {"stray continuation", "ab\x80", false},
      {"lone lead byte", "\xC3(", false},
      {"truncated at the end", "\xE2\x82", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"not a byte of UTF-8", "\xFF", false},
  };
  for (const Case& c : cases) {
    // Each text is tried in lang, which may have no value, and in prevDate, a plain string in
    // another record, so that both kinds of text field are covered.
    for (const std::string& xml :
         {"<CloudProgress><progress><lang>" + c.text + "</lang></progress></CloudProgress>",
          "<CloudProgress><dailyProgress><prevDate>" + c.text +
              "</prevDate></dailyProgress></CloudProgress>"}) {
      const std::string error = ErrorOf(xml);
      if (c.valid)
        EXPECT_EQ(error, "(no error)") << c.name;
      else
        EXPECT_NE(error.find("UTF-8"), std::string::npos) << c.name << ": " << error;
    }
  }
}

// WeaponObj's public property PrimaryId follows its fields with primaryId's value; copies written without
// it read the field.
TEST(XmlSerializationTest, WeaponsWriteTheirFieldsThenPrimaryId) {
  const std::string xml = XMLSerialization::Serialize(Sample());
  const std::size_t begin = xml.find("<WeaponObj>");
  const std::size_t end = xml.find("</WeaponObj>");
  ASSERT_LT(begin, end);
  // Only the first weapon's element is searched, so that the names of other records cannot satisfy
  // the checks.
  const std::string weapon = xml.substr(begin, end - begin);
  std::size_t at = 0;
  for (const char* element : {"<damage>", "<type>", "<id>", "<level>", "<primaryId>2</primaryId>",
                              "<expProgress>", "<rarity>", "<PrimaryId>2</PrimaryId>"}) {
    // Each search starts where the previous element was found, so the loop checks the order as
    // well as the presence. The search is case-sensitive, which keeps primaryId and PrimaryId
    // apart.
    const std::size_t next = weapon.find(element, at);
    ASSERT_NE(next, std::string::npos) << element << " after position " << at << " in " << weapon;
    at = next;
  }
  const auto older = XMLSerialization::Deserialize<CloudProgress>(
      "<CloudProgress><progress><allWeapons><WeaponObj><id>4</id><primaryId>3</primaryId></WeaponObj>"
      "</allWeapons></progress></CloudProgress>");
  ASSERT_TRUE(older.has_value());
  ASSERT_EQ(older->progress.allWeapons->size(), 1u);
  EXPECT_EQ(older->progress.allWeapons->at(0).primaryId, 3);
}

// With one call per nested element, 100000 levels could use up the stack. The elements are
// balanced, so the text is well formed and must be read.
TEST(XmlSerializationTest, DeepNestingIsReadWithoutRecursion) {
  std::string xml = "<CloudProgress><progress><money>3</money>";
  for (int i = 0; i < 100000; ++i) xml += "<a>";
  for (int i = 0; i < 100000; ++i) xml += "</a>";
  xml += "</progress></CloudProgress>";
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(xml);
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.money, 3) << "elements that are no field are skipped, however deep";
}

TEST(XmlSerializationTest, NoEntityExpansion) {
  // The text declares two entities, one with a fixed value and one that names a file. Neither
  // declaration has an effect, so both references stay in lang as they are written. The predefined
  // &amp; becomes &, and the character reference with hexadecimal 41, which is 65, becomes A.
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(
      R"(<?xml version="1.0"?><!DOCTYPE CloudProgress [<!ENTITY big "AAAAAAAAAAAAAAAA"><!ENTITY e SYSTEM "file:///etc/passwd">]>)"
      R"(<CloudProgress><progress><lang>&big;&e;&amp;</lang></progress><dailyProgress><prevDate>&#x41;</prevDate></dailyProgress></CloudProgress>)");
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.lang, "&big;&e;&") << "only the predefined references are replaced";
  EXPECT_EQ(cloud->dailyProgress.prevDate, "A");
}

}  // namespace
