#pragma once

#include <string>
#include <string_view>

class StringExtensions {
 public:
  // The key's text in the current language.
  static std::string Localize(std::string_view key);
};
