/*
 * Maps each service status to a fixed upper-case text for logs.
 */
#include "platform/backends/ServiceStatus.h"

namespace quarnel::backends {

std::string_view StatusName(ServiceStatus status) {
  switch (status) {
    case ServiceStatus::Success:
      return "SUCCESS";
    case ServiceStatus::Timeout:
      return "TIMEOUT";
    case ServiceStatus::InternalError:
      return "INTERNAL_ERROR";
    case ServiceStatus::AuthenticationError:
      return "AUTHENTICATION_ERROR";
    case ServiceStatus::BadInputError:
      return "BAD_INPUT_ERROR";
    case ServiceStatus::ConflictError:
      return "CONFLICT_ERROR";
    case ServiceStatus::NotFound:
      return "NOT_FOUND";
  }
  // Reached only by a value cast from outside the enumerators; as the switch has no default, a
  // compiler can warn when a new status lacks its text.
  return "UNKNOWN";
}

}  // namespace quarnel::backends
