/*
 * Warns about parts that are not built yet, once for each name.
 */
#include "runtime/core/PendingSystem.h"

#include <set>

#include "platform/core/Log.h"

void LogNotBuiltOnce(const std::string& what, const std::string& owner) {
  static std::set<std::string> told;
  // Only what is the key: the same name with another owner logs nothing more.
  if (!told.insert(what).second) return;
  quarnel::Log::Warning("placeholder: " + what + " is not built yet (" + owner + ")");
}

void PendingSystem::Announce() const {
  LogNotBuiltOnce(name_, owner_);
}
