/*
 * Changes a behaviour's enabled flag, call order and routines, and passes each change on to the
 * lifecycle code, the world or the routine scheduler. Starting or stopping a routine needs a
 * current engine; changing the order works without one.
 */
#include "platform/engine/Behaviour.h"

#include <typeinfo>

#include "platform/core/Log.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace quarnel {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag already holds its new value here, so isActiveAndEnabled called from a callback sees
  // the new state.
  Lifecycle::EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && object().activeInHierarchy() && !destroyed_;
}

void Behaviour::SetExecutionOrder(int order, int lateOrder) {
  order_ = order;
  lateOrder_ = lateOrder;
  // Without an engine there is no world to re-sort; the numbers are stored all the same.
  if (auto* engine = Engine::currentOrNull()) engine->world().OrderChanged();
}

RoutineScheduler::Id Behaviour::StartRoutine(Routine routine) {
  const TypeInfo* type = TypeRegistry::global().TypeOf(*this);
  if (!object().activeInHierarchy() || destroyed_) {
    // It would be stopped at once anyway: routines live only while their object is active.
    Log::Warning("Routine not started: '" + name() + "' is inactive");
    return 0;
  }
  // A type the registry does not know yields null and is labelled with its typeid name instead.
  std::string where = "routine of '" + name() + "' (" + (type ? type->name() : typeid(*this).name()) + ")";
  return Engine::current().routines().Start(this, std::move(routine), std::move(where));
}

void Behaviour::StopRoutine(RoutineScheduler::Id id) {
  Engine::current().routines().Stop(id);
}

}  // namespace quarnel
