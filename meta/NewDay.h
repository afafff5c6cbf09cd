#pragma once

#include <chrono>
#include <optional>
#include <string>

// The day's shop stock and daily tasks renew when the UTC date moves forward past the saved one. A clock
// set back keeps the saved day, so moving the clock back and forth cannot renew them twice.
namespace NewDay {
// A "yyyy-MM-dd" date of the calendar; nothing for any other text or an impossible date.
std::optional<std::chrono::sys_days> Parse(const std::string& date);

// Today is later than the saved date. An unreadable saved date (a new player, a damaged save) renews; an
// unreadable today keeps the saved day.
bool Renews(const std::string& savedDate, const std::string& today);
}  // namespace NewDay
