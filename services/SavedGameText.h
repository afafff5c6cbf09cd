#pragma once

#include <string>

#include "platform/backends/LocalTime.h"

// "yy-MMM-dd ddd" with English names: 5 March 2026 gives "26-Mar-05 Thu".
std::string FormatSavedGameDate(const quarnel::backends::LocalDateTime& when);
// "Saved game at " and the date.
std::string SavedGameDescription(const quarnel::backends::LocalDateTime& when);
