#pragma once

#include <string>

namespace quarnel {

// Something that finishes later (a scene load); polled once per frame. A failed operation is never done.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  void Complete() { done_ = true; }
  void Fail(std::string error) {
    failed_ = true;
    error_ = std::move(error);
  }

 private:
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace quarnel
