#pragma once

#include <filesystem>

namespace quarnel {
class Engine;
}

// The services on a desktop: local back-ends over the player data folder (saved games in cloudDir, by
// default <data dir>/cloud/), the video overlay, the achievement list window, and shown notifications
// written to the log. Call once before the application runs.
void InstallDesktopServices(quarnel::Engine& engine, const std::filesystem::path& cloudDir);
