/*
 * Converts numbers to text and back with to_chars and from_chars, so the result does not depend on
 * the process locale. Format walks a pattern once, copying literal text and replacing each
 * placeholder through FormatArg, whose Default and N2 pick a formatter by the type held. A bad
 * pattern, or text given to n2, throws, while ParseNumber reports bad input as an empty optional.
 */
#include "platform/locale/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/core/Error.h"

namespace quarnel::locale {

namespace {

// Large enough for any double in fixed notation with two decimals.
using Buffer = std::array<char, 400>;

template <class T, class... Options>
std::string ToChars(T value, Options... options) {
  Buffer buffer;
  // The end comes from result.ptr because to_chars writes no terminator. The longest fixed double
  // has a sign, 309 digits, a point and two decimals, 313 characters in all, so the buffer
  // suffices.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, options...);
  return std::string(buffer.data(), result.ptr);
}

// Works from the right, so an insertion never shifts a position still to be visited. For
// "-1234567.89" the digits span 1 to 8 and commas go in at 5 and then 2, giving "-1,234,567.89".
// Starting after the sign keeps "-123.00" from becoming "-,123.00".
std::string GroupThousands(std::string fixed) {
  const std::size_t digitsBegin = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  std::size_t digitsEnd = fixed.find('.');
  if (digitsEnd == std::string::npos) digitsEnd = fixed.size();
  for (std::size_t i = digitsEnd; i > digitsBegin + 3; i -= 3) fixed.insert(i - 3, 1, ',');
  return fixed;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void BadPattern(std::string_view pattern, std::string_view why) {
  throw Error("Bad format pattern \"" + std::string(pattern) + "\": " + std::string(why),
              "Placeholders are {0}, {1}, ... or {0:n2}; write {{ and }} for literal braces.");
}

}  // namespace

std::string FormatInt(std::int64_t value) {
  return ToChars(value);
}

std::string FormatDouble(double value) {
  if (!std::isfinite(value)) return ToChars(value);
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3. General
  // notation drops trailing zeros and turns to an exponent for large values, so 1e15 prints as
  // "1e+15".
  return ToChars(value, std::chars_format::general, 15);
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return ToChars(value);
  return ToChars(value, std::chars_format::general, 7);
}

std::string FormatN2(double value) {
  // Keeps "inf" and "nan" forms away from GroupThousands, which would take their letters for
  // digits.
  if (!std::isfinite(value)) return ToChars(value);
  return GroupThousands(ToChars(value, std::chars_format::fixed, 2));
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars accepts a leading minus but no plus, so the plus is removed by hand; without this
    // check "+-5" would then parse as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12abc" and the grouped "1,234" are refused. The isfinite
  // test is needed because from_chars accepts "inf" and "nan".
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string FormatArg::Default() const {
  struct Visitor {
    std::string operator()(std::int64_t v) const { return FormatInt(v); }
    std::string operator()(float v) const { return FormatFloat(v); }
    std::string operator()(double v) const { return FormatDouble(v); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value_);
}

std::string FormatArg::N2() const {
  struct Visitor {
    std::string operator()(std::int64_t v) const { return FormatN2(static_cast<double>(v)); }
    std::string operator()(float v) const { return FormatN2(v); }
    std::string operator()(double v) const { return FormatN2(v); }
    std::string operator()(const std::string& v) const {
      throw Error("The text \"" + v + "\" cannot be formatted as a number", "Pass a number for {n:n2}.");
    }
  };
  return std::visit(Visitor{}, value_);
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      BadPattern(pattern, "unmatched '}'");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) BadPattern(pattern, "unmatched '{'");
    const std::string_view inside = pattern.substr(i + 1, close - i - 1);
    const std::size_t colon = inside.find(':');
    // For "{0:n2}" inside is "0:n2" and this is "0"; without a colon, npos keeps all of it.
    const std::string_view indexText = inside.substr(0, colon);
    std::size_t index = 0;
    // The index is unsigned, so "{-1}" fails to parse, and the end check refuses "{0x}".
    const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (indexText.empty() || parsed.ec != std::errc{} || parsed.ptr != indexText.data() + indexText.size())
      BadPattern(pattern, "a placeholder needs an argument number");
    if (index >= args.size()) BadPattern(pattern, "argument " + std::to_string(index) + " is missing");
    const FormatArg& arg = args.begin()[index];
    if (colon == std::string_view::npos) {
      out += arg.Default();
    } else {
      const std::string_view format = inside.substr(colon + 1);
      if (format != "n2" && format != "N2") BadPattern(pattern, "only the n2 format is supported");
      out += arg.N2();
    }
    // The loop's increment then steps past the brace. Inserted text goes straight to out and is
    // never scanned, so braces in an argument stay literal.
    i = close;
  }
  return out;
}

}  // namespace quarnel::locale
