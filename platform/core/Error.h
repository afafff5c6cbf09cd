#pragma once

#include <stdexcept>
#include <string>

namespace quarnel {

// The one error type of the game and its platform: a message and a hint on what to do about it.
class Error : public std::runtime_error {
 public:
  Error(std::string message, std::string hint = {})
      : std::runtime_error(hint.empty() ? message : message + "\n" + hint),
        message_(std::move(message)),
        hint_(std::move(hint)) {}

  const std::string& message() const { return message_; }
  const std::string& hint() const { return hint_; }

 private:
  std::string message_;
  std::string hint_;
};

}  // namespace quarnel
