#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quarnel::locale {

// Every number the game shows or parses goes through here, in one fixed culture: '.' decimal
// separator, ',' group separator, whatever the process locale says.

std::string FormatInt(std::int64_t value);
// General format with at most 15 significant digits: 0.07 * 100 shows "7", not "7.000000000000001".
std::string FormatDouble(double value);
// General format with at most 7 significant digits, as floats are shown.
std::string FormatFloat(float value);
// Two decimals with group separators: 1234.567 -> "1,234.57".
std::string FormatN2(double value);

// A decimal number in the fixed culture ("0.25", "-3", "1e3"); nothing for anything else,
// surrounding blanks and trailing text included.
std::optional<double> ParseNumber(std::string_view text);

// One argument of Format: kept with its type so each shows in its own default format.
class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(long v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const std::string& v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v)) {}

  std::string Default() const;
  // "n2" formatting; throws for a text argument.
  std::string N2() const;

 private:
  std::variant<std::int64_t, float, double, std::string> value_;
};

// Composite formatting: "{0}" is argument 0 in its default format, "{0:n2}" with two decimals and
// group separators, "{{" and "}}" are literal braces. A bad placeholder or a missing argument throws
// quarnel::Error.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

}  // namespace quarnel::locale
