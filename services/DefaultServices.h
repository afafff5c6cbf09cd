#pragma once

#include <filesystem>
#include <memory>

#include "platform/backends/ServiceBackends.h"
#include "services/ServicesBaseWrapper.h"

// The back-ends the services use: the current ones, else local ones for the current engine's data folder
// (cloud copies in <data dir>/cloud/), made and hooked into the frame on first use.
quarnel::backends::ServiceBackends& CurrentBackends();
// Makes local back-ends for the engine's data folder (cloudDir empty: <data dir>/cloud/), hooks them into
// the frame and makes them current.
quarnel::backends::ServiceBackends& InstallBackends(quarnel::Engine& engine,
                                                    const std::filesystem::path& cloudDir);

// A PlatformServicesWrapper over the current back-ends, the engine's preferences and the shared contexts.
std::unique_ptr<ServicesBaseWrapper> MakeDefaultServicesWrapper();
