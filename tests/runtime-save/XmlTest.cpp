#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/save/XMLSerialization.h"
#include "tests/runtime-save/CloudRecord.h"

namespace {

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
  cloud.chestProgress.rand->push_back({});  // weights not yet filled
  cloud.dailyProgress.prevDate = "2026-12-27";
  cloud.dailyProgress.dailies->push_back({3, true});
  *cloud.dailyProgress.rewardsTaken = {false, true};
  cloud.levelProgress.bonusSpeed = 0.30000000000000004;
  cloud.levelProgress.lvlNextUpg = -1;
  return cloud;
}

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
  for (const char* part :
       {"<CloudProgress>", "<progress>", "<allWeapons>", "<WeaponObj>", "<damage>10.5</damage>", "<equiped>",
        "<int>2</int>", "<boolean>false</boolean>", "<ChestRand>", "<float>0.6</float>", "<DailyObj>",
        "<levelProgress>", "<lvlNextUpg>-1</lvlNextUpg>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  EXPECT_EQ(xml.find("<lang"), std::string::npos) << "a language that is none is left out";
}

TEST(XmlSerializationTest, AbsentElementsKeepDefaults) {
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(
      "<CloudProgress><progress><money>5</money><lang></lang></progress></CloudProgress>");
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.money, 5);
  EXPECT_EQ(cloud->progress.level, 1);
  EXPECT_FALSE(cloud->progress.lang.has_value());
  EXPECT_EQ(cloud->levelProgress.upgradeLvl, 1);
  EXPECT_FALSE(XMLSerialization::Deserialize<CloudProgress>("").has_value());
  EXPECT_FALSE(XMLSerialization::Deserialize<CloudProgress>("<?xml version=\"1.0\"?>  ").has_value());
}

// A copy written by a newer version: the elements this one does not know are skipped.
TEST(XmlSerializationTest, ElementsOfANewerVersionAreSkipped) {
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(
      "<CloudProgress><season><pass>3</pass></season><progress><money>5</money><glow>blue</glow>"
      "<allWeapons><WeaponObj><id>4</id><aura>1</aura></WeaponObj></allWeapons></progress></CloudProgress>");
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.money, 5);
  ASSERT_EQ(cloud->progress.allWeapons->size(), 1u);
  EXPECT_EQ(cloud->progress.allWeapons->at(0).id, 4);
}

TEST(XmlSerializationTest, DamagedOrHostileTextIsRefused) {
  const std::string tooLong =
      "<CloudProgress>" + std::string(XMLSerialization::kMaxText, ' ') + "</CloudProgress>";
  for (const std::string& xml :
       {std::string("<CloudProgress><progress>"), std::string("<Other/>"),
        std::string("<CloudProgress><progress><money>12abc</money></progress></CloudProgress>"),
        std::string("<CloudProgress><progress><money>99999999999</money></progress></CloudProgress>"),
        std::string("<CloudProgress><levelProgress><bonusDmg>nan</bonusDmg></levelProgress></CloudProgress>"),
        std::string("<CloudProgress><progress><progressSet>yes</progressSet></progress></CloudProgress>"),
        tooLong})
    EXPECT_NE(ErrorOf(xml), "(no error)") << xml.substr(0, 80);
}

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
  const auto cloud = XMLSerialization::Deserialize<CloudProgress>(
      R"(<?xml version="1.0"?><!DOCTYPE CloudProgress [<!ENTITY big "AAAAAAAAAAAAAAAA"><!ENTITY e SYSTEM "file:///etc/passwd">]>)"
      R"(<CloudProgress><progress><lang>&big;&e;&amp;</lang></progress><dailyProgress><prevDate>&#x41;</prevDate></dailyProgress></CloudProgress>)");
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->progress.lang, "&big;&e;&") << "only the predefined references are replaced";
  EXPECT_EQ(cloud->dailyProgress.prevDate, "A");
}

}  // namespace
