/*
 * Converts between instants, zone-bound wall times and plain day counts. ToLocal and ToInstant go
 * through the C library and so depend on the zone, while AddDays and DaysSinceYearOne use only the
 * two day-number helpers.
 */
#include "platform/backends/LocalTime.h"

#include <cstdio>

namespace quarnel::backends {

namespace {
// Howard Hinnant's civil-date algorithms: days since 1970-01-01 and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // January and February count as months of the year before, which puts the leap day at the end of
  // the shifted year. 1970-01-01 becomes era 4, year 369, day 306, and the result is 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days before the division: the last day of an era, 146096,
  // gives 145999 / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}
}  // namespace

LocalDateTime ToLocal(std::time_t instant) {
  std::tm tm{};
  localtime_r(&instant, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::time_t ToInstant(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // With 0 here, mktime would read a summer wall time as standard time.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// The day number carries over month ends: 2024-02-28 plus 2 gives 2024-03-01. A negative count
// goes back.
LocalDateTime AddDays(const LocalDateTime& local, int days) {
  LocalDateTime out = local;
  const long long z =
      DaysFromCivil(local.year, static_cast<unsigned>(local.month), static_cast<unsigned>(local.day)) + days;
  CivilFromDays(z, out.year, out.month, out.day);
  return out;
}

long long DaysSinceYearOne(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
         DaysFromCivil(1, 1, 1);
}

std::string Format(const LocalDateTime& local) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day,
                local.hour, local.minute, local.second);
  return text;
}

}  // namespace quarnel::backends
