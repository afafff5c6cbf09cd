/*
 * Builds the text shown with a saved game from a local date, with fixed English names so that the
 * device's language does not change it.
 */
#include "services/SavedGameText.h"

#include <cstdio>

std::string FormatSavedGameDate(const quarnel::backends::LocalDateTime& when) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu",
                                          "Fri", "Sat", "Sun"};  // 0001-01-01: Monday
  // A month outside 1 to 12 becomes January, which keeps the index into kMonths in range.
  const int month = when.month >= 1 && when.month <= 12 ? when.month : 1;
  const long long days = quarnel::backends::DaysSinceYearOne(when.year, month, when.day);
  // The second step lifts negative remainders: -1 day gives 6, Sunday. The year below is handled
  // alike, 2026 giving 26.
  const int weekday = static_cast<int>(((days % 7) + 7) % 7);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%s-%02d %s", ((when.year % 100) + 100) % 100, kMonths[month - 1],
                when.day, kDays[weekday]);
  return text;
}

std::string SavedGameDescription(const quarnel::backends::LocalDateTime& when) {
  return "Saved game at " + FormatSavedGameDate(when);
}
