/*
 * Stores coloured messages in a fixed-size ring and joins them into one text on demand. Add marks
 * the text stale, and Text rebuilds it only then.
 */
#include "runtime/debug/ConsoleLogView.h"

void ConsoleLogView::Add(std::string_view message, quarnel::LogType type) {
  std::string* line = nullptr;
  if (lines_.size() < MaxLines) {
    line = &lines_.emplace_back();
  } else {
    line = &lines_[oldest_];
    // When 500 lines are kept, the next message overwrites slot 0 and oldest_ becomes 1, so Text
    // reads slots 1 to 499 and then 0.
    oldest_ = (oldest_ + 1) % MaxLines;
  }
  switch (type) {
    case quarnel::LogType::Error:
    case quarnel::LogType::Exception:
      line->assign("<color=red>").append(message).append("</color>");
      break;
    case quarnel::LogType::Warning:
      line->assign("<color=yellow>").append(message).append("</color>");
      break;
    default:
      line->assign(message);
  }
  textStale_ = true;
}

const std::string& ConsoleLogView::Text() {
  if (!textStale_) return text_;
  text_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Until the ring is full oldest_ is 0, so the index is simply i.
    text_ += lines_[(oldest_ + i) % lines_.size()];
    text_ += '\n';
  }
  textStale_ = false;
  return text_;
}
