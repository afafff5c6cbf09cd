#pragma once

#include <filesystem>
#include <memory>

#include "platform/backends/ServiceBackends.h"
#include "services/ServicesBaseWrapper.h"

class Contexts;

// The back-ends the services use: the current ones, else local ones for the engine's data folder (cloud
// copies in <data dir>/cloud/), made and hooked into its frame. The global start-up calls it with the engine
// of its services.
quarnel::backends::ServiceBackends& BackendsFor(quarnel::Engine& engine);
// The current back-ends; an Error before the application or the global start-up installed them.
quarnel::backends::ServiceBackends& CurrentBackends();
// Makes local back-ends for the engine's data folder (cloudDir empty: <data dir>/cloud/), hooks them into
// the frame and makes them current.
quarnel::backends::ServiceBackends& InstallBackends(quarnel::Engine& engine,
                                                    const std::filesystem::path& cloudDir);

// A PlatformServicesWrapper over the engine's back-ends (BackendsFor) and preferences, and the contexts.
std::unique_ptr<ServicesBaseWrapper> MakeDefaultServicesWrapper(quarnel::Engine& engine, Contexts& contexts);
