/*
 * Keeps a plain pointer to the services in a slot on each engine. Attaching overwrites the earlier
 * pointer and frees nothing.
 */
#include "runtime/core/EngineServices.h"

#include "platform/engine/Engine.h"

namespace {
// The engine's slot for its services.
struct EngineServicesSlot {
  Services* services = nullptr;
};
}  // namespace

Services* ServicesOf(quarnel::Engine& engine) {
  return engine.extension<EngineServicesSlot>().services;
}

void AttachServices(quarnel::Engine& engine, Services* services) {
  engine.extension<EngineServicesSlot>().services = services;
}
