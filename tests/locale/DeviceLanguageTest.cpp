/*
 * Runs a table of locale tags through ClassifyDeviceLanguage and feeds the result to
 * SupportedCode, checking the enum value and the code string for each tag.
 */
#include "platform/locale/DeviceLanguage.h"

#include <gtest/gtest.h>

namespace quarnel::locale {
namespace {

TEST(DeviceLanguage, OnlyEnglishAndRussianMapToSupportedCodes) {
  struct Case {
    const char* tag;
    DeviceLanguage language;
    const char* code;
  };
  // Letter case, region and encoding suffix do not matter, but the language part must match whole:
  // "eng" begins with "en" and still gives Other.
  const Case cases[] = {
      {"en-US", DeviceLanguage::English, "en-US"},
      {"en-GB", DeviceLanguage::English, "en-US"},
      {"EN", DeviceLanguage::English, "en-US"},
      {"en_AU.UTF-8", DeviceLanguage::English, "en-US"},
      {"ru-RU", DeviceLanguage::Russian, "ru-RU"},
      {"ru_UA", DeviceLanguage::Russian, "ru-RU"},
      {"fr-FR", DeviceLanguage::Other, ""},
      {"eng", DeviceLanguage::Other, ""},
      {"", DeviceLanguage::Other, ""},
      {"C", DeviceLanguage::Other, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyDeviceLanguage(c.tag), c.language) << c.tag;
    EXPECT_EQ(SupportedCode(ClassifyDeviceLanguage(c.tag)), c.code) << c.tag;
  }
}

}  // namespace
}  // namespace quarnel::locale
