/*
 * Defines the interface for sending analytics events whose parameters are integers or strings.
 * Initialize returns no result, so callers learn that the sink is ready by asking IsInitialized.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quarnel::backends {

using AnalyticsValue = std::variant<int, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// The platform's analytics sink; it reports no failures.
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogEvent(const std::string& name, std::optional<float> value,
                        const AnalyticsParameters& parameters) = 0;
};

}  // namespace quarnel::backends
