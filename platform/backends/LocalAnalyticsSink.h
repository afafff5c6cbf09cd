#pragma once

#include <filesystem>
#include <vector>

#include "platform/backends/AnalyticsSink.h"
#include "platform/backends/BackendScript.h"
#include "platform/backends/ResultQueue.h"

namespace quarnel::backends {

// An analytics sink that appends one JSON object per line to a file (none when the path is empty) and keeps
// the lines in memory. Initialising takes the scripted delay of "initialize".
class LocalAnalyticsSink final : public IAnalyticsSink {
 public:
  LocalAnalyticsSink(ResultQueue& queue, std::filesystem::path file)
      : queue_(queue), file_(std::move(file)) {}

  BackendScript& script() { return script_; }
  const std::vector<std::string>& lines() const { return lines_; }
  int activations() const { return activations_; }

  void Initialize() override;
  bool IsInitialized() const override { return *initialized_; }
  void ActivateApp() override;
  void LogEvent(const std::string& name, std::optional<float> value,
                const AnalyticsParameters& parameters) override;

 private:
  void Write(std::string line);

  ResultQueue& queue_;
  std::filesystem::path file_;
  BackendScript script_;
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
  int activations_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace quarnel::backends
