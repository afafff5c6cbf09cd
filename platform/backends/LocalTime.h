#pragma once

#include <ctime>
#include <string>

namespace quarnel::backends {

// A wall-clock date and time of the machine's time zone.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const LocalDateTime&) const = default;
};

// The current time; tests inject their own.
class ILocalClock {
 public:
  virtual ~ILocalClock() = default;
  virtual std::time_t Now() const = 0;
};

// The machine's clock.
class SystemLocalClock final : public ILocalClock {
 public:
  std::time_t Now() const override { return std::time(nullptr); }
};

// Conversions in the process's time zone (TZ). ToInstant resolves the wall time with the zone's rules
// (tm_isdst = -1): a time that a spring-forward skips comes out an hour later, as mktime normalises it.
LocalDateTime ToLocal(std::time_t instant);
std::time_t ToInstant(const LocalDateTime& local);
// Calendar arithmetic on the date alone: the same wall time `days` calendar days later, whatever the
// length of those days.
LocalDateTime AddDays(const LocalDateTime& local, int days);
// Days since 0001-01-01 of the proleptic Gregorian calendar.
long long DaysSinceYearOne(int year, int month, int day);
// "yyyy-MM-dd HH:mm:ss".
std::string Format(const LocalDateTime& local);

}  // namespace quarnel::backends
