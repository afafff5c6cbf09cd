/*
 * Decides whether a new day has begun by parsing both dates strictly and comparing them as whole
 * days.
 */
#include "meta/NewDay.h"

#include <cctype>

namespace NewDay {
namespace {
bool Digits(const std::string& text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    // The cast matters because isdigit is undefined for negative char values. The caller has
    // checked the length, so the index stays inside the text.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}
}  // namespace

std::optional<std::chrono::sys_days> Parse(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  int year = 0;
  int month = 0;
  int day = 0;
  if (!Digits(date, 0, 4, year) || !Digits(date, 5, 2, month) || !Digits(date, 8, 2, day))
    return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // Digits alone would let through month 13 or 30 February; ok() rejects them before the
  // conversion to days.
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days{ymd};
}

bool Renews(const std::string& savedDate, const std::string& today) {
  const auto saved = Parse(savedDate);
  if (!saved) return true;
  const auto now = Parse(today);
  // Strictly later: the same day gives false, so a second start that day renews nothing.
  return now && *now > *saved;
}
}  // namespace NewDay
