#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

// The console's mirror of the debug log: the latest messages, errors in red and warnings in yellow.
class ConsoleLogView {
 public:
  static constexpr std::size_t MaxLines = 500;

  void Add(std::string_view message, quarnel::LogType type);
  // Every kept message followed by "\n", oldest first.
  std::string Text() const;
  std::size_t lineCount() const { return lines_.size(); }

 private:
  std::deque<std::string> lines_;
};
