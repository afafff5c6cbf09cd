#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The console's command syntax: lower-cased, split at "_", empty pieces dropped; piece 0 is the command.
std::vector<std::string> SplitCommand(std::string_view text);

// A whole decimal integer ("12", "-3"); none for anything else ("12abc", "", out of range).
std::optional<int> ParseWholeInt(std::string_view text);
