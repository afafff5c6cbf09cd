#pragma once

#include <string_view>

namespace quarnel::backends {

// The answer of a games-service operation, as its result callbacks report it.
enum class ServiceStatus {
  Success,
  Timeout,
  InternalError,
  AuthenticationError,
  BadInputError,
  ConflictError,
  NotFound,
};

// "SUCCESS", "TIMEOUT", ... as the service logs them.
std::string_view StatusName(ServiceStatus status);

}  // namespace quarnel::backends
