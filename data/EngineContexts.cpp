/*
 * Keeps one Contexts pointer per engine in the engine's extension slot.
 */
#include "data/EngineContexts.h"

#include "data/ContextsRoot.h"
#include "platform/engine/Engine.h"

namespace {
// The engine's slot for its contexts.
struct EngineContextsSlot {
  Contexts* contexts = nullptr;
};
}  // namespace

Contexts& ContextsOf(quarnel::Engine& engine) {
  // Taken by reference so that the fallback is stored: later reads return the same root until
  // AttachContexts overwrites it.
  Contexts*& slot = engine.extension<EngineContextsSlot>().contexts;
  if (!slot) slot = &Contexts::sharedInstance();
  return *slot;
}

void AttachContexts(quarnel::Engine& engine, Contexts& contexts) {
  engine.extension<EngineContextsSlot>().contexts = &contexts;
}
