/*
 * Cuts a typed command into lower-case pieces and reads a piece as a number only if all of it is
 * one.
 */
#include "runtime/debug/CommandParser.h"

#include <cctype>
#include <charconv>

std::vector<std::string> SplitCommand(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == '_') {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before reuse. "Layer__8_"
      // gives "layer" and "8".
      piece.clear();
    } else {
      piece += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::optional<int> ParseWholeInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Parsing "12abc" succeeds with 12 but stops at "a", so ptr differs from end and the text is
  // refused.
  if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}
