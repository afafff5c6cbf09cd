#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

// The console's mirror of the debug log: the latest messages, errors in red and warnings in yellow.
// The kept lines are a ring whose strings, like the text, keep their storage, so that a message logged
// mid-fight costs no heap allocation once the log has been that long before.
class ConsoleLogView {
 public:
  static constexpr std::size_t MaxLines = 500;

  ConsoleLogView() { lines_.reserve(MaxLines); }

  void Add(std::string_view message, quarnel::LogType type);
  // Every kept message followed by "\n", oldest first; valid until the next Add.
  const std::string& Text();
  std::size_t lineCount() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t oldest_ = 0;  // once the ring is full, the slot the next message overwrites
  std::string text_;
  bool textStale_ = true;
};
