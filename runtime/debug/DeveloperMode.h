#pragma once

// Whether this run is a developer's: the console opens and runs commands only then. On with the --dev
// option or in a build configured with QUARNEL_DEVELOPER_BUILD.
namespace DeveloperMode {
bool Enabled();
void Set(bool enabled);
}  // namespace DeveloperMode
