#pragma once

#include <string>

class Constants {
 public:
  // The resource path of a hero's model.
  static std::string GetPlayerString(const std::string& name) { return "Player/" + name; }
};
