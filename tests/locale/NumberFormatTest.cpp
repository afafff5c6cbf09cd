/*
 * Pins down how numbers become text and back, independent of the system locale: plain formatting
 * of doubles, floats and integers, the grouped two-decimal form, and strict parsing. The Format
 * tests then build on these rules, since a placeholder renders its argument with the default
 * format for its type unless it asks for n2.
 */
#include "platform/locale/NumberFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Error.h"

namespace quarnel::locale {
namespace {

// Fifteen digits hide binary noise: 0.07 * 100 is slightly above 7 as a double but shows as "7". A
// value with more than fifteen integer digits switches to an exponent.
TEST(NumberFormat, DoublesShowAtMostFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {0.07 * 100, "7"},
      {0.1 * 100, "10"},
      {0.15 * 100, "15"},
      {1.0 / 3.0, "0.333333333333333"},
      {-2.5, "-2.5"},
      {0, "0"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {0.0001, "0.0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.value), c.shown) << c.value;
}

// The limit follows the type: one third keeps seven digits here, and the eight-digit 12345678 is
// rounded to 1.234568e+07.
TEST(NumberFormat, FloatsShowAtMostSevenSignificantDigits) {
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(1.5f), "1.5");
  EXPECT_EQ(FormatFloat(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(FormatFloat(0.07f * 100.0f), "7");
  EXPECT_EQ(FormatFloat(12345678.0f), "1.234568e+07");
}

TEST(NumberFormat, IntegersAreDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(FormatInt(1234567), "1234567");
}

TEST(NumberFormat, N2GroupsThousandsAndRoundsToTwoDecimals) {
  struct Case {
    double value;
    const char* shown;
  };
  // Rounding has to come before grouping: 999.999 becomes 1000.00 and only then gains its comma.
  const Case cases[] = {
      {1234.567, "1,234.57"},          {0, "0.00"},     {12.5, "12.50"},
      {999.999, "1,000.00"},           {100, "100.00"}, {1000, "1,000.00"},
      {-1234567.891, "-1,234,567.89"}, {0.004, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatN2(c.value), c.shown) << c.value;
}

TEST(NumberFormat, ParsesDecimalNumbersInTheFixedCulture) {
  EXPECT_EQ(ParseNumber("0.25"), 0.25);
  EXPECT_EQ(ParseNumber(" -3 "), -3.0);
  EXPECT_EQ(ParseNumber("+2"), 2.0);
  EXPECT_EQ(ParseNumber("1e3"), 1000.0);
  // The whole text must be one finite number. A comma is refused rather than taken as a separator,
  // and 1e999 overflows a double, so it yields no value instead of infinity.
  for (const char* bad : {"", " ", "abc", "1,5", "0.25x", "nan", "inf", "+-1", "--1", "1e999"})
    EXPECT_FALSE(ParseNumber(bad).has_value()) << '"' << bad << '"';
}

// Arguments keep their own type, so a float shows seven digits and a double fifteen. Placeholders
// may repeat or come out of order, and doubled braces stand for literal ones.
TEST(CompositeFormat, FillsPlaceholdersWithEachArgumentsDefaultFormat) {
  EXPECT_EQ(Format("{0} {1}_{2}", {"Level", 2, 3}), "Level 2_3");
  EXPECT_EQ(Format("+{0}%", {0.07 * 100}), "+7%");
  EXPECT_EQ(Format("{0}", {1.0f / 3.0f}), "0.3333333");
  EXPECT_EQ(Format("{1}/{0} {1}", {10, 4}), "4/10 4");
  EXPECT_EQ(Format("{0:n2}%", {12.3456}), "12.35%");
  EXPECT_EQ(Format("{0:N2}", {1234}), "1,234.00");
  EXPECT_EQ(Format("{{{0}}}", {5}), "{5}");
  EXPECT_EQ(Format("no placeholders", {}), "no placeholders");
}

TEST(CompositeFormat, RejectsBadPatterns) {
  // Only argument 0 is supplied, so "{1}" points past the end. Alignment such as "{0,5}" is
  // refused rather than ignored.
  for (const char* bad : {"{1}", "{x}", "{}", "{0", "}", "{0:p}", "{-1}", "{0,5}"})
    EXPECT_THROW(Format(bad, {7}), Error) << bad;
  EXPECT_THROW(Format("{0:n2}", {"text"}), Error);
}

}  // namespace
}  // namespace quarnel::locale
