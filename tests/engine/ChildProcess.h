#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::testing {

// The test helper executable run as a child process, its stdout and stderr read through pipes.
// Killed (SIGKILL) and reaped on destruction if still running.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // True once the child printed the line; false when it ended or the time ran out first.
  bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  void Signal(int signal);
  // The exit code (or 128 + the signal that ended it); none when still running after the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // What the child wrote to stderr so far (read until it closes, once it has ended).
  std::string ErrorOutput();

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string outText_;
  std::string errText_;
  bool reaped_ = false;
};

}  // namespace quarnel::testing
