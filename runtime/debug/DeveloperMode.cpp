/*
 * Holds one process-wide flag whose starting value is fixed at compile time and which Set
 * overrides.
 */
#include "runtime/debug/DeveloperMode.h"

namespace {
#ifdef QUARNEL_DEVELOPER_BUILD
bool enabled = true;
#else
bool enabled = false;
#endif
}  // namespace

bool DeveloperMode::Enabled() {
  return enabled;
}

void DeveloperMode::Set(bool value) {
  enabled = value;
}
