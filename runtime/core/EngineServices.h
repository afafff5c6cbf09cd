#pragma once

// Which services record a running engine uses. Components that need a service find it through their own
// object's engine; the global controller attaches its services when it starts and detaches them when it
// ends.

struct Services;

namespace quarnel {
class Engine;
}  // namespace quarnel

// The services attached to the engine; null before the global controller started or after it ended.
Services* ServicesOf(quarnel::Engine& engine);
// Makes `services` the engine's (null detaches); they must stay alive until they are detached.
void AttachServices(quarnel::Engine& engine, Services* services);
