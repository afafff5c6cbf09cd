#include "runtime/debug/ConsoleLogView.h"

void ConsoleLogView::Add(std::string_view message, quarnel::LogType type) {
  std::string line;
  switch (type) {
    case quarnel::LogType::Error:
    case quarnel::LogType::Exception:
      line = "<color=red>" + std::string(message) + "</color>";
      break;
    case quarnel::LogType::Warning:
      line = "<color=yellow>" + std::string(message) + "</color>";
      break;
    default:
      line = std::string(message);
  }
  lines_.push_back(std::move(line));
  if (lines_.size() > MaxLines) lines_.pop_front();
}

std::string ConsoleLogView::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}
